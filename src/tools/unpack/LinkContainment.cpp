/*
 * Checks whether symbolic links in an unpacked tree stay inside it. It splits a link's target into
 * parts and walks them one at a time from the link's folder, asking a lookup callback whether the
 * path reached so far is itself a link. FindEscapingEntry walks the real tree on disk and checks
 * each link it meets, using a lookup that reads links from disk.
 */
#include "tools/unpack/LinkContainment.h"

#include <deque>
#include <system_error>

namespace tvr {
namespace {

// Caps how many links one check follows, so a loop of links ends as an escape instead of running
// forever.
constexpr int kMaxLinkHops = 40;  // as the kernel's own limit

bool IsAbsolute(std::string_view target) {
    // Besides a leading slash or backslash, any target whose second character is a colon (as in
    // C:) counts as absolute and fails the check.
    return target.starts_with('/') || target.starts_with('\\') || (target.size() >= 2 && target[1] == ':');
}

std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) joined += '/';
        joined += part;
    }
    return joined;
}

}  // namespace

// Example: "a//./b/" gives {"a", "b"}. The loop runs while start <= size, so a last part without a
// trailing separator is still taken, and an empty path yields no parts.
std::vector<std::string> PathParts(std::string_view path, bool backslashToo) {
    std::vector<std::string> parts;
    const char* separators = backslashToo ? "/\\" : "/";
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find_first_of(separators, start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = end + 1;
    }
    return parts;
}

bool LinkStaysInside(const std::vector<std::string>& linkParts, std::string_view target,
                     const LinkTargetLookup& linkTargetOf) {
    if (linkParts.empty() || IsAbsolute(target)) return false;
    // The walk starts in the link's own folder: every part but the link's own name.
    std::vector<std::string> where(linkParts.begin(), linkParts.end() - 1);
    const std::vector<std::string> first = PathParts(target, false);
    std::deque<std::string> pending(first.begin(), first.end());
    int hops = 0;
    while (!pending.empty()) {
        std::string step = std::move(pending.front());
        pending.pop_front();
        if (step == "..") {
            // A ".." with nothing left to climb would leave the root.
            if (where.empty()) return false;
            where.pop_back();
            continue;
        }
        where.push_back(std::move(step));
        // An empty lookup treats nothing as a link. When the path so far is a link, its name is
        // dropped again and its target's parts go in front of the remaining steps. Example: x/l ->
        // ../y with y -> x/z: ".." empties where, y is a link, pending becomes {x, z}, ending
        // inside at x/z.
        const std::optional<std::string> next = linkTargetOf ? linkTargetOf(Join(where)) : std::nullopt;
        if (!next) continue;
        if (++hops > kMaxLinkHops || IsAbsolute(*next)) return false;
        where.pop_back();
        const std::vector<std::string> nextParts = PathParts(*next, false);
        pending.insert(pending.begin(), nextParts.begin(), nextParts.end());
    }
    return true;
}

std::optional<std::string> FindEscapingEntry(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const LinkTargetLookup lookup = [&root](const std::string& joined) -> std::optional<std::string> {
        std::error_code error;
        const fs::path at = root / joined;
        // A path that is not a link, or cannot be examined, gives nothing, so the walk goes on as
        // through a folder.
        if (!fs::is_symlink(fs::symlink_status(at, error))) return std::nullopt;
        const fs::path target = fs::read_symlink(at, error);
        if (error) return "/";  // unreadable: counts as leaving
        return target.string();
    };
    std::error_code error;
    // The iterator does not follow links into folders, so a link is checked as an entry and never
    // descended.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error) break;
        const std::string relative = it->path().lexically_relative(root).string();
        if (fs::is_symlink(status)) {
            const std::optional<std::string> target = lookup(relative);
            if (!target || !LinkStaysInside(PathParts(relative, false), *target, lookup)) return relative;
        } else if (!fs::is_directory(status) && !fs::is_regular_file(status)) {
            return relative;
        }
    }
    // A failed walk gives an empty path rather than nothing, so a read error is never taken for a
    // harmless tree.
    if (error) return std::string();
    return std::nullopt;
}

}  // namespace tvr
