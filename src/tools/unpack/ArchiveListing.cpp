#include "tools/unpack/ArchiveListing.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "tools/unpack/LinkContainment.h"

namespace tvr {
namespace {

std::string JoinParts(const std::vector<std::string>& parts, std::size_t count) {
    count = std::min(count, parts.size());
    std::string joined;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) joined += '/';
        joined += parts[i];
    }
    return joined;
}

// A Unix mode as 7-Zip prints it ends the "Attributes" or "Mode" value:
// " lrwxrwxrwx", "A lrwxrwxrwx", "V 01800000 0lrwxrwxrwx".
bool ModeIsLink(std::string_view value) {
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return value.size() >= 10 && value[value.size() - 10] == 'l' &&
           value.substr(value.size() - 9).find_first_not_of("rwxsStT-") == std::string_view::npos;
}

}  // namespace

ArchiveListing ReadArchiveListing(std::string_view listing) {
    ArchiveListing result;
    bool inEntries = false;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string_view::npos) end = listing.size();
        std::string_view line = listing.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        if (!inEntries) {
            inEntries = line == "----------";
            continue;
        }
        if (line.empty()) continue;
        const std::size_t equals = line.find(" =");
        if (equals == std::string_view::npos) {
            if (!result.strayLine) result.strayLine = std::string(line);
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        std::string_view value = line.substr(equals + 2);
        if (value.starts_with(' ')) value.remove_prefix(1);
        if (key == "Path") {
            result.entries.push_back({std::string(value), {}, {}, false});
        } else if (result.entries.empty()) {
            continue;
        } else if (key == "Symbolic Link") {
            result.entries.back().symbolicLink = value;
            if (!value.empty()) result.entries.back().isLink = true;
        } else if (key == "Hard Link") {
            result.entries.back().hardLink = value;
        } else if (key == "Attributes" || key == "Mode") {
            if (ModeIsLink(value)) result.entries.back().isLink = true;
        }
    }
    return result;
}

bool IsUnsafeEntryPath(std::string_view entry) {
    if (entry.starts_with('/') || entry.starts_with('\\')) return true;
    if (entry.size() >= 2 && entry[1] == ':') return true;  // a drive letter
    for (const std::string& part : PathParts(entry, true))
        if (part == "..") return true;
    return false;
}

std::optional<UnsafeEntry> FindUnsafeEntry(const ArchiveListing& listing) {
    if (listing.strayLine) return UnsafeEntry{UnsafeEntry::Kind::UnreadableName, *listing.strayLine, {}};
    std::unordered_set<std::string> links;
    std::unordered_map<std::string, std::string> listedTargets;
    for (const ListedEntry& entry : listing.entries) {
        if (IsUnsafeEntryPath(entry.path)) return UnsafeEntry{UnsafeEntry::Kind::Path, entry.path, {}};
        if (!entry.hardLink.empty() && IsUnsafeEntryPath(entry.hardLink))
            return UnsafeEntry{UnsafeEntry::Kind::Link, entry.path, entry.hardLink};
        if (!entry.isLink) continue;
        const std::string joined = JoinParts(PathParts(entry.path, true), std::string::npos);
        links.insert(joined);
        if (!entry.symbolicLink.empty()) listedTargets[joined] = entry.symbolicLink;
    }
    const LinkTargetLookup lookup =
        [&listedTargets](const std::string& joined) -> std::optional<std::string> {
        const auto found = listedTargets.find(joined);
        if (found == listedTargets.end()) return std::nullopt;
        return found->second;
    };
    for (const ListedEntry& entry : listing.entries) {
        const std::vector<std::string> parts = PathParts(entry.path, true);
        // Something stored below a link would be written wherever the link points.
        for (std::size_t depth = 1; depth < parts.size(); ++depth)
            if (links.contains(JoinParts(parts, depth)))
                return UnsafeEntry{UnsafeEntry::Kind::BelowLink, entry.path, {}};
        if (!entry.symbolicLink.empty() && !LinkStaysInside(parts, entry.symbolicLink, lookup))
            return UnsafeEntry{UnsafeEntry::Kind::Link, entry.path, entry.symbolicLink};
    }
    return std::nullopt;
}

}  // namespace tvr
