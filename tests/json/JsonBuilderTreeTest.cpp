// The JSON builder's tree: generated text (read back by the strict parser),
// item texts, records and the tree file, including damaged files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "json/JsonBuilderFile.h"
#include "json/JsonBuilderTree.h"
#include "json/JsonDocument.h"
#include "services/AtomicFile.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"

using namespace tvr;

namespace {

// Fields in aggregate order: key, value, the array flag and the elements. A pair has no elements,
// and an array has an empty value.
JsonBuilderItem Pair(std::string key, std::string value) {
    return {std::move(key), std::move(value), false, {}};
}
JsonBuilderItem Array(std::string key, std::vector<JsonBuilderPair> elements) {
    return {std::move(key), {}, true, std::move(elements)};
}

// This is the same worked example the page test builds through its boxes.
JsonBuilderTree SampleTree() {
    return {Pair("name", "test"), Array("list", {{"id", "1"}, {"id", "2"}}), Pair("ok", "yes")};
}

// Each case checks the compact text exactly. It then parses the formatted text strictly (second
// argument true) and compares its node count with the compact text's, so formatting adds no nodes.
TEST(JsonBuilder, GeneratedTextIsValidJson) {
    struct Case {
        const char* what;
        JsonBuilderTree tree;
        std::string compact;
    };
    const Case cases[] = {
        {"empty tree", {}, "{}"},
        {"pairs only", {Pair("a", "1"), Pair("b", "2")}, R"({"a":"1","b":"2"})"},
        {"worked example", SampleTree(), R"({"name":"test","list":[{"id":"1"},{"id":"2"}],"ok":"yes"})"},
        {"ends with an element",
         {Pair("a", "1"), Array("list", {{"x", "1"}})},
         R"({"a":"1","list":[{"x":"1"}]})"},
        {"two arrays in a row",
         {Array("l1", {{"x", "1"}}), Array("l2", {{"y", "2"}})},
         R"({"l1":[{"x":"1"}],"l2":[{"y":"2"}]})"},
        {"array without elements", {Array("empty", {}), Pair("a", "1")}, R"({"empty":[],"a":"1"})"},
        {"quotes and backslashes escaped", {Pair("k\"1", "v\\\"")}, R"({"k\"1":"v\\\""})"},
        {"line breaks kept as escapes",
         {Array("l", {{"text", "line1\r\nline2\tend"}})},
         R"({"l":[{"text":"line1\r\nline2\tend"}]})"},
        {"Chinese text",
         {Pair(L("键"), L("值") + "\x81\x5C")},
         "{\"" + L("键") + "\":\"" + L("值") + "\x81\x5C\"}"},
        {"empty key and value", {Pair("", "")}, R"({"":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuildCompactJson(c.tree), c.compact);
        const Text formatted = BuildJsonText(c.tree);
        JsonDocument document;
        EXPECT_EQ(document.ParseText(formatted, true), JsonStatus::kOk) << formatted;
        JsonDocument compact;
        EXPECT_EQ(compact.ParseText(c.compact, true), JsonStatus::kOk);
        EXPECT_EQ(document.NodeCount(), compact.NodeCount());
    }
    // The formatted layout is CRLF after "{", a tab indent and a tab after the colon.
    EXPECT_EQ(BuildJsonText({Pair("a", "1")}), "{\r\n\t\"a\":\t\"1\"\r\n}");
}

TEST(JsonBuilder, PairItemTexts) {
    EXPECT_EQ(BuilderPairItemText("name", "test"), R"("name":"test")");
    struct Case {
        std::string text;
        std::optional<JsonBuilderPair> pair;
    };
    // The split needs the quoted "key":"value" form. The first ":" pair of quotes is the cut, so
    // the value may hold the separator or a lone quote. Unquoted parts, a key alone or a lone
    // quote give nullopt.
    const Case cases[] = {
        {R"("name":"test")", JsonBuilderPair{"name", "test"}},
        {R"("":"")", JsonBuilderPair{"", ""}},
        // a value holding the separator: the first one cuts
        {R"("a":"b":"c")", JsonBuilderPair{"a", R"(b":"c)"}},
        {R"("a":"x"y")", JsonBuilderPair{"a", R"(x"y)"}},
        {"name", std::nullopt},
        {R"("name")", std::nullopt},
        {R"("a":b)", std::nullopt},
        {"\"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitBuilderPairItemText(c.text), c.pair) << c.text;
}

TEST(JsonBuilder, RecordsRoundTrip) {
    const std::vector<TreeItemRecord> records = BuilderTreeToRecords(SampleTree());
    // In each record the first two integers are 2 for pairs and elements and 5 for arrays. The
    // last integer is the level, 1 on top and 2 under an array. The two middle integers differ by
    // kind, 0 1 for a pair, 1 0 for an array and 0 2 for an element.
    const std::vector<TreeItemRecord> expected = {
        {R"("name":"test")", 2, 2, 0, 1, 1}, {"list", 5, 5, 1, 0, 1},          {R"("id":"1")", 2, 2, 0, 2, 2},
        {R"("id":"2")", 2, 2, 0, 2, 2},      {R"("ok":"yes")", 2, 2, 0, 1, 1},
    };
    EXPECT_EQ(records, expected);
    const JsonBuilderTreeReading reading = BuilderTreeFromRecords(records);
    ASSERT_TRUE(reading.tree) << reading.error;
    EXPECT_EQ(*reading.tree, SampleTree());

    const std::optional<Bytes> bytes = EncodeTreeItemRecords(records);
    ASSERT_TRUE(bytes);
    // "name":"test", a zero byte, then 2 2 0 1 1 little-endian.
    const std::string head(reinterpret_cast<const char*>(bytes->data()), 14 + 20);
    EXPECT_EQ(head, std::string(R"("name":"test")") + '\0' +
                        std::string("\2\0\0\0\2\0\0\0\0\0\0\0\1\0\0\0\1\0\0\0", 20));
    const TreeItemDecoding decoding =
        DecodeTreeItemRecords(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    EXPECT_EQ(decoding.error, "");
    EXPECT_EQ(decoding.records, records);

    // Negative and large integers survive; a text with a zero byte cannot be stored.
    const std::vector<TreeItemRecord> odd = {{"", -1, 0x7fffffff, -2147483647 - 1, 7, 0}};
    const std::optional<Bytes> oddBytes = EncodeTreeItemRecords(odd);
    ASSERT_TRUE(oddBytes);
    EXPECT_EQ(DecodeTreeItemRecords(
                  std::string_view(reinterpret_cast<const char*>(oddBytes->data()), oddBytes->size()))
                  .records,
              odd);
    // A zero byte ends a record's text, so a text that holds one cannot be encoded and the result
    // is empty.
    EXPECT_FALSE(EncodeTreeItemRecords(std::vector<TreeItemRecord>{{std::string("a\0b", 3), 2, 2, 0, 1, 1}}));
}

// This builds a record by hand in the layout the encoder uses. Each integer is shifted as
// unsigned, so negative values keep their two's-complement bytes.
std::string RecordBytes(std::string_view text, std::vector<std::int32_t> integers) {
    std::string bytes(text);
    bytes += '\0';
    for (const std::int32_t value : integers)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(static_cast<std::uint32_t>(value) >> shift & 0xFF);
    return bytes;
}

TEST(JsonBuilder, TreeFileSavedAndLoaded) {
    testing_support::TempFolder folder;
    const auto file = folder / "树.txt";
    const JsonBuilderTree tree = {Pair(L("名字"), L("多行\r\n值")), Array("list", {{"id", "1"}}),
                                  Array("none", {})};
    ASSERT_TRUE(SaveJsonBuilderFile(file, tree));
    const JsonBuilderTreeReading reading = LoadJsonBuilderFile(file);
    ASSERT_TRUE(reading.tree) << reading.error;
    EXPECT_EQ(*reading.tree, tree);

    // An empty tree is an empty file, which loads as an empty tree.
    ASSERT_TRUE(SaveJsonBuilderFile(file, {}));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    ASSERT_TRUE(LoadJsonBuilderFile(file).tree);
    EXPECT_TRUE(LoadJsonBuilderFile(file).tree->empty());

    // A failed write reports it and leaves the old file.
    ASSERT_TRUE(SaveJsonBuilderFile(file, tree));
    // Neither the missing folder nor the key with a zero byte touches the existing file, so it
    // still loads the earlier tree.
    EXPECT_FALSE(SaveJsonBuilderFile(folder / "missing" / "t.txt", tree));
    EXPECT_FALSE(SaveJsonBuilderFile(file, {Pair(std::string("a\0b", 3), "v")}));
    EXPECT_EQ(*LoadJsonBuilderFile(file).tree, tree);

    const JsonBuilderTreeReading missing = LoadJsonBuilderFile(folder / "nope.txt");
    EXPECT_FALSE(missing.tree);
    EXPECT_EQ(missing.error, L("无法读取这个文件！"));

    // A file larger than any read is refused unread, with its size.
    ASSERT_EQ(truncate(file.c_str(), off_t{100} << 30), 0);
    const JsonBuilderTreeReading huge = LoadJsonBuilderFile(file);
    EXPECT_FALSE(huge.tree);
    EXPECT_EQ(huge.error, L("文件太大,无法读取！（100 GB,最多能载入256 MB）"));
}

TEST(JsonBuilder, DamagedFilesAreRefused) {
    const std::string pair = RecordBytes(R"("a":"1")", {2, 2, 0, 1, 1});
    const std::string array = RecordBytes("list", {5, 5, 1, 0, 1});
    const std::string element = RecordBytes(R"("id":"1")", {2, 2, 0, 2, 2});
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    // Errors name the 1-based item. A lone zero byte is an empty text with no integers, so item 1
    // is incomplete. The last case has pair integers but a text without the quoted form.
    const Case cases[] = {
        {"text without its zero byte", pair + R"("b":"2")", L("文件已损坏：第2项的文字没有结束符！")},
        {"record cut in its integers", pair + pair.substr(0, pair.size() - 1),
         L("文件已损坏：第2项不完整！")},
        {"only a zero byte", std::string(1, '\0'), L("文件已损坏：第1项不完整！")},
        {"indent level 3", pair + RecordBytes(R"("b":"2")", {2, 2, 0, 1, 3}),
         L("文件已损坏：第2项不是生成JSON的项目！")},
        {"indent level 0", RecordBytes(R"("b":"2")", {2, 2, 0, 1, 0}),
         L("文件已损坏：第1项不是生成JSON的项目！")},
        {"unknown picture", RecordBytes(R"("b":"2")", {7, 7, 0, 1, 1}),
         L("文件已损坏：第1项不是生成JSON的项目！")},
        {"array as a child", array + RecordBytes("inner", {5, 5, 1, 0, 2}),
         L("文件已损坏：第2项不是生成JSON的项目！")},
        {"element without an array", pair + element,
         L("文件已损坏：第2项是二级文本，但它前面没有一级数组！")},
        {"element first", element, L("文件已损坏：第1项是二级文本，但它前面没有一级数组！")},
        {"pair text of the wrong form", array + element + RecordBytes("plain", {2, 2, 0, 1, 1}),
         L("文件已损坏：第3项不是\"键名\":\"键值\"的形式！")},
    };
    testing_support::TempFolder folder;
    const auto file = folder / "tree.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileAtomically(file, std::string_view(c.bytes)));
        const JsonBuilderTreeReading reading = LoadJsonBuilderFile(file);
        EXPECT_FALSE(reading.tree);
        EXPECT_EQ(reading.error, c.error);
    }
    // The same pieces in a sound order load.
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view(pair + array + element + element + pair)));
    const JsonBuilderTreeReading sound = LoadJsonBuilderFile(file);
    ASSERT_TRUE(sound.tree) << sound.error;
    EXPECT_EQ(sound.tree->size(), 3u);
    EXPECT_EQ((*sound.tree)[1].elements.size(), 2u);
}

}  // namespace
