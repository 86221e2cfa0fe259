#pragma once
// Whether a symbolic link inside an unpacked tree points inside that tree.
// The target is walked step by step from the link's folder; a step onto
// another link of the tree continues from that link's target, so a chain of
// links cannot climb out where each link alone looks harmless.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvr {

// Splits a path at "/" (and at "\" when `backslashToo`), dropping empty and "." parts.
std::vector<std::string> PathParts(std::string_view path, bool backslashToo);

// The target of the link at the root-relative path `parts` ("a/b"), or nothing
// when no link is known there.
using LinkTargetLookup = std::function<std::optional<std::string>(const std::string& joinedParts)>;

// True when the link at `linkParts` with `target` resolves inside the root:
// never absolute, never above the root with "..", at most 40 links deep.
bool LinkStaysInside(const std::vector<std::string>& linkParts, std::string_view target,
                     const LinkTargetLookup& linkTargetOf);

// The first entry below `root` (a path relative to it) that is a link
// pointing outside `root`, or anything other than a folder, a file or a link
// (a device, a pipe, a socket). Nothing when every entry is harmless.
std::optional<std::string> FindEscapingEntry(const std::filesystem::path& root);

}  // namespace tvr
