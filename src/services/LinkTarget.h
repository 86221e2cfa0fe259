#pragma once
// A file that the user keeps elsewhere (a settings file in a dotfiles folder)
// is reached through a symbolic link at the program's path. Writing through
// the link to its target keeps the link: replacing the path itself would put
// a regular file in its place and leave the target behind, stale.
#include <filesystem>
#include <system_error>

namespace tvr {

// The path at the end of the chain of symbolic links that starts at `file`
// (a relative target is taken from its link's folder), or `file` itself when
// it is no link. The end may not exist yet. Fails (empty path) with ELOOP
// after 40 links, or with the reason a link could not be read.
std::filesystem::path FinalLinkTarget(const std::filesystem::path& file, std::error_code& error);

}  // namespace tvr
