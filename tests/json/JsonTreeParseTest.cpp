/*
 * Checks ParseJsonForTree against the lenient JsonDocument parse. For valid and repaired text, the
 * node table it returns must dump the same as the table that ParseText plus CopyAllNodes gives.
 * For repaired text, the first fault must also carry the expected status, and JsonFaultNote must
 * render the expected note. Multi-megabyte inputs are then parsed with a stop already requested,
 * with a stop never requested, and with no token at all. The stopped call must return nothing, and
 * the never-stopped call must match the tokenless one field by field.
 */
#include <gtest/gtest.h>

#include <stop_token>
#include <string>

#include "NodeDump.h"
#include "json/JsonDocument.h"
#include "json/JsonTreeIndex.h"
#include "json/JsonTreeParse.h"
#include "support/LocalText.h"

namespace tvr {
namespace {

using json_testing::Dump;
using json_testing::NodesOf;

// Reference tree: the lenient parse of the same text, copied out through NodesOf so it can be
// dumped line by line and compared.
JsonNodeTable LenientNodes(std::string_view text) {
    JsonDocument document;
    document.ParseText(text);
    return NodesOf(document);
}

TEST(ParseJsonForTree, ValidTextGivesTheLenientTreeAndNoFault) {
    // Covers nesting, an exponent number, an escaped non-ASCII character, an empty array and
    // whitespace-only text; none may report a fault.
    for (const char* text :
         {"{\"a\":[1,2.5e3,\"x\\u4e2d\"],\"b\":{\"c\":null,\"d\":true}}", "[]", " \r\n\t"}) {
        // The same L-converted text feeds both ParseJsonForTree and the lenient reference, so both
        // sides read identical bytes.
        const JsonTreeParse parse = ParseJsonForTree(L(text));
        EXPECT_FALSE(parse.fault.has_value()) << text;
        EXPECT_EQ(Dump(parse.nodes), Dump(LenientNodes(L(text)))) << text;
    }
}

TEST(ParseJsonForTree, RepairedTextKeepsTheLenientTreeAndNamesTheFirstFault) {
    struct Case {
        const char* text;
        JsonStatus code;
        const char* note;  // UTF-8
    };
    // The second case also ends its object with a trailing comma, yet the unknown value before it
    // is the fault that must be reported.
    const Case cases[] = {
        {"{\n  \"名称\" 1\n}", JsonStatus::kMissingColon,
         "，JSON有误已修复：第2行第8列，成员值前缺少冒号“:”，成员名后只允许出现冒号。"},
        {"{\"中文\":yes,\"b\":1,}", JsonStatus::kUnknownValue,
         "，JSON有误已修复：第1行第10列，成员值类型无法确定，可能缺少引号或者大小写错误，"
         "(注意：逻辑型\\空null类型只接受小写)，错误值：yes"},
        {"callback({\"a\":1})", JsonStatus::kBadDocumentStart,
         "，JSON有误已修复：第1行第1列，JSON代码起始文本应该以大括号“{”或者方括号“[”开头"},
    };
    for (const Case& c : cases) {
        const Text text = L(c.text);
        const JsonTreeParse parse = ParseJsonForTree(text);
        ASSERT_TRUE(parse.fault.has_value()) << c.text;
        EXPECT_EQ(parse.fault->code, c.code) << c.text;
        EXPECT_EQ(Dump(parse.nodes), Dump(LenientNodes(text))) << c.text;
        // The expected note goes through L too, so it is in the same encoding as the text
        // JsonFaultNote builds.
        EXPECT_EQ(JsonFaultNote(*parse.fault, text), L(c.note)) << c.text;
    }
}

TEST(ParseJsonForTree, StopsWhenAskedAndOtherwiseReadsAsBefore) {
    // Some megabytes of records with double-byte characters, so the stop is
    // looked at more than once and the pieces it is fed in split characters,
    // strings and numbers; the faulty texts go wrong only late, after several
    // pieces (the lenient pass then runs too).
    std::string records;
    // 3 << 20 is 3,145,728 bytes; whole records are appended until that size is passed, so no
    // record is cut.
    while (records.size() < (std::size_t{3} << 20))
        records += L("{\"名称\":\"值 中\",\"n\":[1,-2.5e3,true]},\n");
    // A valid array, one with an unquoted yes buried between two record runs, and one that never
    // closes its array.
    const std::string cases[] = {
        "[" + records + "0]", "[" + records + L("{\"坏\":yes},\n") + records + "0]",
        "[" + records + records,  // cut short
    };
    std::stop_source stopped;
    // The stop is requested before any parse begins, so the stopped call must give up at its first
    // check.
    stopped.request_stop();
    for (const std::string& text : cases) {
        const std::string tail = text.substr(text.size() - 40);
        const JsonTreeParse before = ParseJsonForTree(text);
        // Over 100000 nodes shows the input is large enough for the stop to be polled many times.
        ASSERT_GT(before.nodes.size(), std::size_t{100000}) << tail;

        const JsonTreeParse stoppedParse = ParseJsonForTree(text, stopped.get_token());
        EXPECT_TRUE(stoppedParse.stopped) << tail;
        EXPECT_TRUE(stoppedParse.nodes.empty()) << tail;
        EXPECT_FALSE(stoppedParse.fault.has_value()) << tail;
        // Building a JsonTreeIndex over a finished table must also honour an already requested
        // stop.
        EXPECT_TRUE(JsonTreeIndex(before.nodes, stopped.get_token()).Stopped()) << tail;

        std::stop_source never;
        const JsonTreeParse unstopped = ParseJsonForTree(text, never.get_token());
        EXPECT_FALSE(unstopped.stopped) << tail;
        // A token that is never stopped must change nothing: nodes and every fault field equal
        // those of the tokenless call.
        EXPECT_TRUE(Dump(unstopped.nodes) == Dump(before.nodes)) << tail;
        ASSERT_EQ(unstopped.fault.has_value(), before.fault.has_value()) << tail;
        if (before.fault) {
            EXPECT_EQ(unstopped.fault->code, before.fault->code) << tail;
            EXPECT_EQ(unstopped.fault->errorOffset, before.fault->errorOffset) << tail;
            EXPECT_EQ(unstopped.fault->line, before.fault->line) << tail;
            EXPECT_EQ(unstopped.fault->column, before.fault->column) << tail;
            EXPECT_EQ(unstopped.fault->message, before.fault->message) << tail;
        }
        const JsonTreeIndex index(before.nodes, never.get_token());
        EXPECT_FALSE(index.Stopped()) << tail;
        // Each input's tree has exactly one top-level node, the outer array, even for the
        // truncated and repaired texts.
        EXPECT_EQ(index.TopLevelCount(), 1) << tail;
    }
}

}  // namespace
}  // namespace tvr
