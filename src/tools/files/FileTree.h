#pragma once
// File-system steps of the batches that never follow a symbolic link and
// never replace an existing entry.
#include <filesystem>
#include <stop_token>

namespace tvr {

// Renames `from` to `to` unless something is already at `to` (then errno is
// EEXIST). On a file system without a no-replace rename, checks just before.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes `entry`: a file or link itself, or a folder with everything in it;
// links inside are removed, never followed.
bool RemoveTree(const std::filesystem::path& entry);

// Copies `from` (file, link as a link, or folder with its contents) to the new
// name `to`, which must not exist. On failure or stop nothing stays at `to`.
bool CopyTree(const std::filesystem::path& from, const std::filesystem::path& to, std::stop_token stop);

// Moves `from` to `to` without replacing anything there: one rename on the
// same file system, else a copy under a temporary name in `to`'s folder, a
// no-replace rename into place, and the removal of `from`.
bool MoveEntry(const std::filesystem::path& from, const std::filesystem::path& to, std::stop_token stop);

// A name in `folder` that nothing has: `stem` + `extension`, else
// `stem` + " (2)" + `extension`, " (3)", ... Used as a first guess only; the
// caller still places the file without replacing.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& stem,
                               const std::string& extension, int startAt = 1);

// A fresh temporary name in `folder` (".tvr-<purpose>-" and random letters)
// that nothing has at the time of the call.
std::filesystem::path TemporaryName(const std::filesystem::path& folder, const char* purpose);

}  // namespace tvr
