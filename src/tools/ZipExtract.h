#pragma once
// Unpacks a zip archive into a folder, safely: entries with absolute names,
// drive letters or ".." are refused, and so are links, devices and entries
// that give more bytes than their stated size; links already in the target
// are never followed; nothing existing is replaced (an entry whose name is
// taken is left out). Names of entries without the UTF-8 flag are read in
// the local code page (GBK). Each file appears whole or not at all.
#include <filesystem>
#include <stop_token>

#include "tools/ZipResult.h"

namespace tvr {

// Success when every entry was unpacked; Failure when any was refused or
// could not be written (the others are still unpacked); BadArgument when
// `archive` is missing or is not a regular file.
ZipResult ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& targetFolder,
                     const ZipProgress& progress, std::stop_token stop);

}  // namespace tvr
