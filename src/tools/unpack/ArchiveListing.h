#pragma once
// Reads the entries of a `7za l -slt` listing and finds the first entry that
// would put something outside the folder it is unpacked into: an absolute
// path or a ".." step, a link whose listed target leaves the folder, an entry
// stored below a link, or a name the listing cannot show on one line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvr {

struct ListedEntry {
    std::string path;
    std::string symbolicLink;  // the listed target (tar and the like); empty when none is listed
    std::string hardLink;      // the listed target of a hard link, relative to the archive's root
    bool isLink = false;       // a symbolic link by its listed mode, target listed or not
};

struct ArchiveListing {
    std::vector<ListedEntry> entries;
    // A line of the entries that is no "Name = value" line: an older 7-Zip
    // printing a name or link with a line break in it.
    std::optional<std::string> strayLine;
};

// The entries after the "----------" separator (the archive's own "Path ="
// line before it is not an entry).
ArchiveListing ReadArchiveListing(std::string_view listing);

// Whether an entry path would land outside the target folder: an absolute
// path or a ".." step, with either slash.
bool IsUnsafeEntryPath(std::string_view entry);

struct UnsafeEntry {
    enum class Kind {
        Path,            // absolute, or climbing out with ".."
        Link,            // a symbolic or hard link pointing outside
        BelowLink,       // stored below a link
        UnreadableName,  // a name with a line break
        Special,         // a device, a pipe or a socket
    };
    Kind kind;
    std::string entry;   // the entry's path (the stray line for a listing's UnreadableName)
    std::string target;  // where a link points
};

std::optional<UnsafeEntry> FindUnsafeEntry(const ArchiveListing& listing);

}  // namespace tvr
