#pragma once
// Facts about processes read from /proc (a folder given, so tests can hand
// over a prepared tree): a process's name and command line, and the first
// process of a name.
#include <cstdint>
#include <filesystem>

#include "services/Text.h"

namespace tvr {

class ProcessFacts {
  public:
    explicit ProcessFacts(std::filesystem::path procRoot = "/proc") : root_(std::move(procRoot)) {}

    // The executable's file name: from the link `exe`, else the first word of
    // the command line, else `comm`; empty when the process is unknown.
    Text ProcessName(std::int64_t processId) const;
    // The lowest process id whose name is `name`; 0 when none or name empty.
    std::int64_t ProcessIdByName(const Text& name) const;
    // The arguments joined by blanks; one holding a blank or empty is put in
    // double quotes. Empty when unknown.
    Text CommandLine(std::int64_t processId) const;

  private:
    std::filesystem::path root_;
};

}  // namespace tvr
