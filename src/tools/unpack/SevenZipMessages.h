#pragma once
// What 7-Zip's exit code and English messages mean for the user: one Chinese
// reason per kind of failure, and 7-Zip's own lines (without its banner) to
// show beside it.
#include <string>
#include <string_view>

#include "services/Text.h"

namespace tvr {

enum class SevenZipProblem {
    NeedsPassword,
    DangerousLink,
    NotAnArchive,
    Damaged,
    UnsupportedMethod,
    ArchiveMissing,
    DiskFull,
    NoPermission,
    NameTaken,
    OutOfMemory,
    Other,
};

// The problem that `output` names (its messages win over the exit code).
SevenZipProblem ClassifySevenZipFailure(int exitCode, std::string_view output);

// The Chinese reason (local text), such as 需要密码.
const Text& SevenZipProblemText(SevenZipProblem problem);

// 7-Zip's message lines: the output without its banner, the scanning line and
// blank lines, at most the last 30 lines.
std::string SevenZipMessageLines(std::string_view output);

}  // namespace tvr
