#pragma once
// Packs one file or one folder (with everything in it) into a new zip
// archive. Links are not followed (a link inside a folder is left out), the
// folder `excluded` is never packed (the archives' own folder), and no
// existing archive is replaced: when <stem>.zip is taken, "<stem> (2).zip",
// "<stem> (3).zip", ... is used.
#include <filesystem>
#include <stop_token>
#include <string>

#include "tools/files/ZipResult.h"

namespace tvr {

struct CompressOutcome {
    ZipResult result = ZipResult::Failure;
    std::filesystem::path archive;  // the archive written, on success
};

CompressOutcome CompressToZip(const std::filesystem::path& source, const std::filesystem::path& archiveFolder,
                              const std::string& stem, const std::filesystem::path& excluded,
                              const ZipProgress& progress, std::stop_token stop);

}  // namespace tvr
