/*
 * Tests JsonDocument's parser through ParseText, for a whole text, and FeedText, for pieces, in
 * strict and lenient modes. Each case compares the node table, flattened by Dump into
 * level|name|value|type rows, with the expected rows, and CheckNodeTable must return empty text
 * for that table. Lenient cases pin how broken input is repaired, and strict ones pin the
 * JsonStatus returned. The bytewise cases check that splitting input across feeds changes neither
 * the nodes nor the status.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeDump.h"
#include "NodeTableCheck.h"
#include "json/JsonDocument.h"
#include "support/LocalText.h"

using namespace tvr;
using json_testing::CheckNodeTable;
using json_testing::Dump;
using json_testing::NodesOf;
using Lines = std::vector<std::string>;

namespace {

// Rows follow document order with the root at level 1. A container's value is its summary, and the
// count in it is of direct children only, so the root shows 3 though the document holds nine rows.
TEST(JsonParser, NestedContainersInDocumentOrder) {
    JsonDocument document;
    ASSERT_EQ(document.ParseText(R"({"list":[{"a":1,"b":"x"},{"c":[]}],"t":true,"n":null})", true),
              JsonStatus::kOk);
    EXPECT_EQ(Dump(document), (Lines{
                                  "1||{ 3 }|obj",
                                  "2|list|[ 2 ]|arr",
                                  "3|[0]|{ 2 }|obj",
                                  "4|a|1|num",
                                  "4|b|x|str",
                                  "3|[1]|{ 1 }|obj",
                                  "4|c|[ 0 ]|arr",
                                  "2|t|true|bool",
                                  "2|n|null|null",
                              }));
    EXPECT_EQ(CheckNodeTable(NodesOf(document)), "");
}

// NodesOf indexes the table from 0, so [1] is the object and [2] is the inner array; every feed
// goes into the same document, and containers stay open between feeds.
TEST(JsonParser, OpenContainersCarryTheirSummaryOnlyOnceClosed) {
    JsonDocument document;
    document.FeedText("[{");
    EXPECT_EQ(NodesOf(document)[1].value, "{ 0 }");  // an object element holds it from the start
    document.FeedText("}, [");
    EXPECT_EQ(NodesOf(document)[2].value, "");  // an array element stays empty until closed
    document.FeedText("1]]");
    EXPECT_EQ(Dump(document), (Lines{"1||[ 2 ]|arr", "2|[0]|{ 0 }|obj", "2|[1]|[ 1 ]|arr", "3|[0]|1|num"}));
}

// Text between quotes is stored as written, with its escape sequences left encoded.
TEST(JsonParser, StringsAndNamesKeepTheirEscapes) {
    JsonDocument document;
    ASSERT_EQ(document.ParseText(R"({"k\"ey":"a\"b\\","u":"\u4e2d"})", true), JsonStatus::kOk);
    EXPECT_EQ(Dump(document), (Lines{"1||{ 2 }|obj", R"(2|k\"ey|a\"b\\|str)", R"(2|u|\u4e2d|str)"}));
}

struct RepairCase {
    const char* input;
    Lines nodes;
};

// ParseText without a mode argument repairs each input and still returns kOk. Worked case:
// "[,1,,]" has three commas, each ending one element, so four elements result, and the empty ones
// become null.
TEST(JsonParser, LenientRepairs) {
    const RepairCase cases[] = {
        // text before the document
        {R"(callback({"a":1})", {"1||{ 1 }|obj", "2|a|1|num"}},
        // unquoted names: up to ":", or a null member up to "," or a closer
        {"{ key one :1}", {"1||{ 1 }|obj", "2|key one |1|num"}},
        {"{a,b}", {"1||{ 2 }|obj", "2|a||null", "2|b||null"}},
        // missing colon, missing commas
        {R"({"a" 1})", {"1||{ 1 }|obj", "2|a|1|num"}},
        {R"({"a":"x" "b":"y"})", {"1||{ 2 }|obj", "2|a|x|str", "2|b|y|str"}},
        {R"(["x" "y"])", {"1||[ 2 ]|arr", "2|[0]|x|str", "2|[1]|y|str"}},
        // empty values and trailing commas
        {R"({"a":,"b":})", {"1||{ 2 }|obj", "2|a||null", "2|b||null"}},
        {R"({"a":1,})", {"1||{ 2 }|obj", "2|a|1|num", "2|||null"}},
        {"[1,]", {"1||[ 2 ]|arr", "2|[0]|1|num", "2|[1]||null"}},
        {"[,1,,]", {"1||[ 4 ]|arr", "2|[0]||null", "2|[1]|1|num", "2|[2]||null", "2|[3]||null"}},
        {R"({"a":])", {"1||{ 1 }|obj", "2|a||null"}},
        // a closer of the wrong kind
        {R"({"a":1])", {"1||{ 1 }|obj", "2|a|1|num"}},
        {R"(["a"})", {"1||[ 1 ]|arr", "2|[0]|a|str"}},
        {"[1}", {"1||[ 1 ]|arr", "2|[0]|1|num"}},
        // line breaks end names and strings; a raw TAB is stored as \t
        {"{\"a\n:\"x\ty\r}", {"1||{ 1 }|obj", "2|a|x\\ty|str"}},
        // bare words in any case, numbers as written (blanks dropped)
        {"[TRUE,Null,abc,False]",
         {"1||[ 4 ]|arr", "2|[0]|true|bool", "2|[1]|null|null", "2|[2]|abc|und", "2|[3]|false|bool"}},
        {"[- 1, 1 2, 007, -, 1e5, 1E22, 1.5E+3]",
         {"1||[ 7 ]|arr", "2|[0]|-1|num", "2|[1]|12|num", "2|[2]|007|num", "2|[3]|-|num", "2|[4]|1e5|num",
          "2|[5]|1E22|num", "2|[6]|1.5E+3|num"}},
        // raw control bytes are kept in the escaped form
        {"[\"a\x01\", b\x1f]", {"1||[ 2 ]|arr", "2|[0]|a\\u0001|str", "2|[1]|b\\u001f|und"}},
        // a backslash before a raw control byte begins its escape and the quote still ends the text
        {"[\"a\\\t\",1]", {"1||[ 2 ]|arr", "2|[0]|a\\t|str", "2|[1]|1|num"}},
        {"[\"a\\\x01\",1]", {"1||[ 2 ]|arr", "2|[0]|a\\u0001|str", "2|[1]|1|num"}},
        {"{\"k\\\t\":\"v\"}", {"1||{ 1 }|obj", "2|k\\t|v|str"}},
        // documents cut short are closed
        {R"({"a":[1,{"b":"x)",
         {"1||{ 1 }|obj", "2|a|[ 2 ]|arr", "3|[0]|1|num", "3|[1]|{ 1 }|obj", "4|b|x|str"}},
        {R"({"a":)", {"1||{ 1 }|obj", "2|a||null"}},
        {R"({"ab)", {"1||{ 1 }|obj", "2|ab||null"}},
        {R"({"a":"x\)", {"1||{ 1 }|obj", R"(2|a|x\\|str)"}},
        {"[tr", {"1||[ 1 ]|arr", "2|[0]|tr|und"}},
        // no bracket at all
        {"just text", {}},
        {"", {}},
    };
    for (const RepairCase& c : cases) {
        JsonDocument document;
        EXPECT_EQ(document.ParseText(c.input), JsonStatus::kOk) << c.input;
        EXPECT_EQ(Dump(document), c.nodes) << c.input;
        EXPECT_EQ(CheckNodeTable(NodesOf(document)), "") << c.input;
    }
}

// The nodes made before the stray text stay in the document.
TEST(JsonParser, TextAfterTheDocumentStopsInBothModes) {
    for (const bool strict : {false, true}) {
        JsonDocument document;
        EXPECT_EQ(document.ParseText(R"({"a":1}) x)", strict), JsonStatus::kTextAfterDocument);
        EXPECT_EQ(Dump(document), (Lines{"1||{ 1 }|obj", "2|a|1|num"}));
    }
}

// With the third argument set, text that does not start with a bracket is read as members with no
// root row, each at level 1.
TEST(JsonParser, TopLevelNaming) {
    JsonDocument document;
    EXPECT_EQ(document.ParseText(R"( "a":1, "b":{"c":2})", true, true), JsonStatus::kOk);
    EXPECT_EQ(Dump(document), (Lines{"1|a|1|num", "1|b|{ 1 }|obj", "2|c|2|num"}));
    EXPECT_TRUE(document.IsComplete());
    EXPECT_EQ(CheckNodeTable(NodesOf(document)), "");

    // The same document is reused because each ParseText starts over; the stray closing brace
    // fails only in strict mode.
    EXPECT_EQ(document.ParseText(R"("a":1,"b":2})", true, true), JsonStatus::kNoOpenContainer);
    EXPECT_EQ(document.ParseText(R"("a":1,"b":2})", false, true), JsonStatus::kOk);
    EXPECT_EQ(Dump(document), (Lines{"1|a|1|num", "1|b|2|num"}));
    // A document that starts with a bracket is an ordinary one.
    EXPECT_EQ(document.ParseText(R"({"a":1})", true, true), JsonStatus::kOk);
    EXPECT_EQ(document.NodeCount(), 2);
}

// Each input is parsed whole and then fed one byte at a time, in both modes. A second byte equal
// to a backslash, closer or opener must not act as one, and strict mode must fail exactly the
// inputs not marked validJson.
TEST(JsonParser, DoubleByteCharactersAreSteppedOverWhole) {
    // GBK characters whose second byte is "\", "]" or "}".
    const std::string backslashChar = "\x81\x5C";
    const std::string bracketChar = "\x81\x5D";
    const std::string braceChar = "\x81\x7D";
    struct Case {
        std::string input;
        bool validJson;
        Lines nodes;
    };
    const Case cases[] = {
        {"[\"" + backslashChar + "\",1]",
         true,
         {"1||[ 2 ]|arr", "2|[0]|" + backslashChar + "|str", "2|[1]|1|num"}},
        {"{\"" + backslashChar + "\":2}", true, {"1||{ 1 }|obj", "2|" + backslashChar + "|2|num"}},
        {"[a" + bracketChar + "," + braceChar + "]",
         false,
         {"1||[ 2 ]|arr", "2|[0]|a" + bracketChar + "|und", "2|[1]|" + braceChar + "|und"}},
        {"{k" + braceChar + ":1}", false, {"1||{ 1 }|obj", "2|k" + braceChar + "|1|num"}},
        // lower-casing of bare words leaves second bytes alone
        {"[X\x81\x41]", false, {"1||[ 1 ]|arr", "2|[0]|x\x81\x41|und"}},
        // leading text: a character ending in "[" or "{" opens nothing
        {"\x81\x5B\x81\x7B[1]", false, {"1||[ 1 ]|arr", "2|[0]|1|num"}},
        {L("{\"名字\":\"中文\"}"), true, {"1||{ 1 }|obj", "2|" + L("名字") + "|" + L("中文") + "|str"}},
    };
    for (const Case& c : cases) {
        for (const bool strict : {false, true}) {
            JsonDocument whole;
            const JsonStatus status = whole.ParseText(c.input, strict);
            if (!strict || c.validJson) {
                EXPECT_EQ(status, JsonStatus::kOk) << c.input;
                EXPECT_EQ(Dump(whole), c.nodes) << c.input << (strict ? " strict" : " lenient");
            } else {
                EXPECT_NE(status, JsonStatus::kOk) << c.input;
            }
            // Fed one byte at a time, a character split between two feeds is still one.
            JsonDocument bytewise;
            // CloseOpenStates does for the bytewise document what the end of ParseText does, so
            // the dumps and statuses can be compared.
            for (const char byte : c.input) bytewise.FeedText(std::string(1, byte), strict);
            bytewise.CloseOpenStates();
            EXPECT_EQ(Dump(bytewise), Dump(whole)) << c.input;
            EXPECT_EQ(bytewise.GetParseStatus().code, status) << c.input;
        }
    }
}

// The innermost array is the only one summarised "[ 0 ]", and the deepest row's level equals
// kDepth because the root is level 1.
TEST(JsonParser, DeepNestingNeedsNoRecursion) {
    constexpr int kDepth = 200000;
    JsonDocument document;
    const std::string arrays = std::string(kDepth, '[') + std::string(kDepth, ']');
    ASSERT_EQ(document.ParseText(arrays, true), JsonStatus::kOk);
    JsonNodeTable nodes;
    // The table is swapped out for inspection; the later ParseText calls start the document over.
    document.取全部节点_交换变量(nodes);
    ASSERT_EQ(nodes.size(), static_cast<std::size_t>(kDepth));
    EXPECT_EQ(nodes.back().level, kDepth);
    EXPECT_EQ(nodes.front().value, "[ 1 ]");
    EXPECT_EQ(nodes.back().value, "[ 0 ]");
    EXPECT_EQ(CheckNodeTable(nodes), "");

    std::string objects;
    for (int i = 0; i < kDepth; ++i) objects += R"({"a":)";
    objects += "1" + std::string(kDepth, '}');
    ASSERT_EQ(document.ParseText(objects, true), JsonStatus::kOk);
    // kDepth objects, plus the number 1 held by the innermost a.
    EXPECT_EQ(document.NodeCount(), kDepth + 1);
    // Cut short, the lenient close finishes every level.
    ASSERT_EQ(document.ParseText(std::string(kDepth, '[')), JsonStatus::kOk);
    document.取全部节点_交换变量(nodes);
    EXPECT_EQ(CheckNodeTable(nodes), "");
}

// CloseOpenStates returns true only when something was open, so it is false on an empty document
// and on a second call.
TEST(JsonParser, CloseOpenStatesReportsWhetherAnythingWasOpen) {
    JsonDocument document;
    EXPECT_FALSE(document.CloseOpenStates());
    document.FeedText(R"({"a":[1)");
    EXPECT_FALSE(document.IsComplete());
    EXPECT_TRUE(document.CloseOpenStates());
    EXPECT_TRUE(document.IsComplete());
    EXPECT_FALSE(document.CloseOpenStates());
    EXPECT_EQ(Dump(document), (Lines{"1||{ 1 }|obj", "2|a|[ 1 ]|arr", "3|[0]|1|num"}));
}

// A mode passed to FeedText stays for later feeds that omit it. After Reset, an explicit false
// makes "[1,]" lenient, giving the array, 1 and a null element.
TEST(JsonParser, ModeGivenToAFeedStaysUntilChanged) {
    JsonDocument document;
    document.FeedText("[1,", true);
    EXPECT_EQ(document.FeedText("]"), JsonStatus::kTrailingCommaInArray);  // still strict
    document.Reset();
    document.FeedText("[1,", true);
    EXPECT_EQ(document.FeedText("]", false), JsonStatus::kOk);
    EXPECT_EQ(document.NodeCount(), 3);
}

}  // namespace
