/*
 * Parses a 7-Zip technical listing and checks its entries. Each line, split at '\n', loses a
 * trailing '\r'. Everything up to the "----------" line is skipped; each "Path" line opens an
 * entry and later keys fill in the latest one, while the first line without " =" is kept as
 * strayLine. FindUnsafeEntry refuses on a stray line, then checks each path and hard-link target
 * by its shape, and builds a PathTree to find entries below links and symbolic links that leave
 * the folder.
 */
#include "tools/unpack/ArchiveListing.h"

#include "tools/unpack/PathTree.h"

namespace tvr {
namespace {

// A Unix mode as 7-Zip prints it ends the "Attributes" or "Mode" value:
// " lrwxrwxrwx", "A lrwxrwxrwx", "V 01800000 0lrwxrwxrwx".
bool ModeIsLink(std::string_view value) {
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    // The tenth character from the end must be 'l' and the nine after it permission letters: "A
    // lrwxrwxrwx" is a link, "-rw-r--r--" is not.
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
        // Key and value split at the first " =", with one space dropped after it: "Path = a b"
        // gives key "Path" and value "a b".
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
            // Keys before the first Path line belong to no entry.
            continue;
        } else if (key == "Symbolic Link") {
            result.entries.back().symbolicLink = value;
            // An empty target leaves isLink to the mode line.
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
    // The loop runs until start passes the size, so a trailing empty part is checked too. Parts
    // split at either slash, so "a\..\b" is refused but "a..b" is not.
    for (std::size_t start = 0; start <= entry.size();) {
        std::size_t end = entry.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = entry.size();
        if (entry.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

std::optional<UnsafeEntry> FindUnsafeEntry(const ArchiveListing& listing) {
    if (listing.strayLine) return UnsafeEntry{UnsafeEntry::Kind::UnreadableName, *listing.strayLine, {}};
    PathTree tree;
    std::vector<PathTree::Node> nodes;
    nodes.reserve(listing.entries.size());
    for (const ListedEntry& entry : listing.entries) {
        if (IsUnsafeEntryPath(entry.path)) return UnsafeEntry{UnsafeEntry::Kind::Path, entry.path, {}};
        if (!entry.hardLink.empty() && IsUnsafeEntryPath(entry.hardLink))
            return UnsafeEntry{UnsafeEntry::Kind::Link, entry.path, entry.hardLink};
        // nodes[i] is the tree node of entries[i], used again in the second pass.
        nodes.push_back(tree.Add(entry.path, true));
        if (entry.isLink)
            tree.MarkLink(nodes.back(),
                          entry.symbolicLink.empty() ? std::nullopt : std::optional(entry.symbolicLink));
    }
    // Children come after their parents, so one pass in node order tells
    // every node whether a link stands above it.
    std::vector<bool> belowLink(tree.size(), false);
    for (PathTree::Node node = 1; node < tree.size(); ++node) {
        const PathTree::Node parent = tree.Parent(node);
        // For entries "l" (a link), "l/x" and "l/x/y": x is below a link because l is a link, and
        // y because x is below one.
        belowLink[node] = parent != PathTree::kRoot && (belowLink[parent] || tree.IsLink(parent));
    }
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        const ListedEntry& entry = listing.entries[i];
        // Something stored below a link would be written wherever the link points.
        if (belowLink[nodes[i]]) return UnsafeEntry{UnsafeEntry::Kind::BelowLink, entry.path, {}};
        if (!entry.symbolicLink.empty() && !tree.LinkStaysInside(nodes[i], entry.symbolicLink))
            return UnsafeEntry{UnsafeEntry::Kind::Link, entry.path, entry.symbolicLink};
    }
    return std::nullopt;
}

}  // namespace tvr
