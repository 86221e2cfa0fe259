/*
 * Turns the nine text blocks of the reference book into a ReferenceLibrary. Each block is cut at
 * its "666" and "999" markers into entries, and each entry is titled by its text up to the first
 * seven dashes. Two tables place the tree groups before and after the site examples, so the groups
 * keep their shown order while the site-example block becomes numbered rows for the examples list.
 * BlockText and ReferenceBlockFileName both index by the enum's value, so the enum order, the
 * file-name table and the block array slots must stay in step.
 */
#include "workbench/library/RegexReferenceBook.h"

#include "services/LocalLiteral.h"
#include "services/TextCutting.h"
#include "workbench/library/ReferenceMarkers.h"

namespace tvr {

namespace {

// One tree group: the block that fills it, its caption as UTF-8 (MakeGroup turns it into local
// text), and picture numbers for the group node and for each of its leaves, which the page maps to
// icons.
struct TreeGroupInfo {
    ReferenceBlock block;
    const char* captionUtf8;
    int picture;
    int leafPicture;
};

// The tree's groups in the order the loader adds them; the site examples
// sit between the text examples and the tutorial and go to the list.
constexpr TreeGroupInfo kTreeGroupsBeforeSites[] = {
    {ReferenceBlock::Syntax, "正则表达式语法说明", 2, 1}, {ReferenceBlock::WebPages, "网页相关", 2, 1},
    {ReferenceBlock::Numbers, "匹配相关数字", 2, 1},      {ReferenceBlock::Strings, "匹配字符串", 2, 1},
    {ReferenceBlock::CommonExamples, "常用实例", 2, 1},   {ReferenceBlock::TextExamples, "文本例程", 2, 0},
};
// The site-example block appears in neither table: BuildReferenceLibrary adds its entries to the
// rows between the two loops.
constexpr TreeGroupInfo kTreeGroupsAfterSites[] = {
    {ReferenceBlock::Tutorial, "[Orvel]-表达式教材", 7, 0},
    {ReferenceBlock::Problems, "表达式遇到的问题?", 10, 0},
};

const Text& BlockText(const ReferenceBlockTexts& blocks, ReferenceBlock block) {
    // The enum value is the slot: Syntax is slot 0 and TextExamples slot 8, matching
    // kReferenceBlockCount.
    return blocks[static_cast<std::size_t>(block)];
}

ReferenceGroup MakeGroup(const ReferenceBlockTexts& blocks, const TreeGroupInfo& info) {
    return {Utf8ToLocal(info.captionUtf8), info.picture, info.leafPicture,
            CutReferenceEntries(BlockText(blocks, info.block))};
}

}  // namespace

std::string_view ReferenceBlockFileName(ReferenceBlock block) {
    // Indexed by the enum's value, so Syntax (0) reads "1-syntax.txt" and SiteExamples (5) reads
    // "6-sites.txt".
    static constexpr std::string_view kNames[kReferenceBlockCount] = {
        "1-syntax.txt", "2-web.txt",      "3-numbers.txt", "4-strings.txt", "5-tutorial.txt",
        "6-sites.txt",  "7-problems.txt", "8-common.txt",  "9-texts.txt",
    };
    return kNames[static_cast<std::size_t>(block)];
}

Text ReferenceEntryTitle(std::string_view entryText) {
    // Example: "Foo\r\n-------...body" gives "Foo\r\n". A text with no run of seven dashes is its
    // own title in full.
    const std::size_t dashes = entryText.find("-------");
    return Text(entryText.substr(0, dashes == std::string_view::npos ? entryText.size() : dashes));
}

std::vector<ReferenceEntry> CutReferenceEntries(std::string_view blockText) {
    std::vector<Text> pieces;
    ExtractAllBetweenMarkers(blockText, "666", "999", pieces);
    std::vector<ReferenceEntry> entries;
    entries.reserve(pieces.size());
    // Each piece is moved into its entry after its title is taken, so the title must be read
    // first.
    for (Text& piece : pieces) {
        Text title = ReferenceEntryTitle(piece);
        entries.push_back({std::move(title), std::move(piece)});
    }
    return entries;
}

ExampleRow ExampleRowFromEntry(const ReferenceEntry& entry, std::size_t number) {
    // Each row reads its own entry, so two entries with one title keep
    // their own fields.
    return {std::to_string(number), entry.title, TextBetween(entry.text, LOCAL_TEXT("地址："), "&&"),
            TextBetween(entry.text, LOCAL_TEXT("表达式："), "&&"),
            TextBetween(entry.text, LOCAL_TEXT("[可"), "]")};
}

ReferenceLibrary BuildReferenceLibrary(const ReferenceBlockTexts& blocks) {
    ReferenceLibrary library;
    // The book text joins the blocks in enum order, which differs from the tree order below.
    for (const Text& block : blocks) library.book += block;
    for (const TreeGroupInfo& info : kTreeGroupsBeforeSites)
        library.groups.push_back(MakeGroup(blocks, info));
    for (const ReferenceEntry& entry : CutReferenceEntries(BlockText(blocks, ReferenceBlock::SiteExamples)))
        library.exampleRows.push_back(ExampleRowFromEntry(entry, library.exampleRows.size() + 1));
    for (const TreeGroupInfo& info : kTreeGroupsAfterSites) library.groups.push_back(MakeGroup(blocks, info));
    return library;
}

Text ExampleConfigText(const ExampleRow& row) {
    return row.title + "\r\n" + row.address + "\r\n" + row.expression + "\r\n" + row.remark;
}

}  // namespace tvr
