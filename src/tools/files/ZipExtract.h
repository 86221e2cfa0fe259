#pragma once
// Unpacks a zip archive into a folder, safely: entries with absolute names,
// drive letters or ".." are refused, and so are links, devices and entries
// that give more bytes than their stated size, and names with a line break
// (which no file name should hold); links already in the target
// are never followed; nothing existing is replaced (an entry whose name is
// taken is left out). Names of entries without the UTF-8 flag are read in
// the local code page (GBK). Each file appears whole or not at all.
#include <cstddef>
#include <filesystem>
#include <stop_token>

#include "tools/files/ZipResult.h"

namespace tvr {

struct ExtractOutcome {
    // Success when every entry was unpacked; Failure when any was refused or
    // could not be written (the others are still unpacked); BadArgument when
    // the archive is missing or is not a regular file.
    ZipResult result = ZipResult::Failure;
    enum class Problem {
        None,
        NotAZip,         // libzip finds no zip archive, or a damaged one
        Unreadable,      // the archive cannot be opened or read
        TargetUnusable,  // the target folder cannot be opened
    };
    Problem problem = Problem::None;
    // Entries, counted when the archive could be read.
    std::size_t extracted = 0;  // files written
    std::size_t nameTaken = 0;  // left out: the name (or a folder on its way) is taken in the target
    std::size_t encrypted = 0;
    std::size_t refused = 0;         // unsafe names, links, devices, entries of unknown size
    std::size_t lineBreakNames = 0;  // names holding a line break: left out, never written
    std::size_t failed = 0;          // damaged entries, write errors
};

ExtractOutcome ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& targetFolder,
                          const ZipProgress& progress, std::stop_token stop);

}  // namespace tvr
