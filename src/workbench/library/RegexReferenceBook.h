#pragma once
// The built-in regex reference book: nine blocks of entries, each entry
// "666" title CR LF, 48 dashes, CR LF, body "999". The library cuts the
// blocks into entries, groups them for the reference tree in the order the
// tree shows them, and turns the site-example entries into rows of the
// examples list.
#include <array>
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

// The blocks in book order.
enum class ReferenceBlock {
    Syntax,
    WebPages,
    Numbers,
    Strings,
    Tutorial,
    SiteExamples,
    Problems,
    CommonExamples,
    TextExamples,
};
inline constexpr std::size_t kReferenceBlockCount = 9;
using ReferenceBlockTexts = std::array<Text, kReferenceBlockCount>;

// The file that holds a block, in the book's resource folder.
std::string_view ReferenceBlockFileName(ReferenceBlock block);

struct ReferenceEntry {
    // The entry up to its first run of seven dashes: the title line with its
    // CR LF. This is how lists and lookups name the entry.
    Text title;
    // The whole entry between "666" and "999": title line, dashes and body.
    Text text;
};

struct ReferenceGroup {
    Text caption;
    int picture = 0;
    int leafPicture = 0;
    std::vector<ReferenceEntry> entries;
};

// One row of the examples list. `title` keeps the entry title's CR LF.
struct ExampleRow {
    Text number;
    Text title;
    Text address;
    Text expression;
    Text remark;
};

struct ReferenceLibrary {
    Text book;  // the nine blocks one after the other
    std::vector<ReferenceGroup> groups;
    std::vector<ExampleRow> exampleRows;
};

// The title of an entry's text: everything before the first "-------".
Text ReferenceEntryTitle(std::string_view entryText);
std::vector<ReferenceEntry> CutReferenceEntries(std::string_view blockText);
ExampleRow ExampleRowFromEntry(const ReferenceEntry& entry, std::size_t number);
ReferenceLibrary BuildReferenceLibrary(const ReferenceBlockTexts& blocks);

// What "复制选中配置" copies: title, address, expression and remark joined
// by CR LF (the title ends in CR LF itself, so a blank line follows it).
Text ExampleConfigText(const ExampleRow& row);

}  // namespace tvr
