/*
 * Tests JsonDocument's node table through its public calls, comparing tables with the NodesOf and
 * Dump helpers. The first cases check the state a new document starts in and what one parse
 * builds. Others check that the table can be swapped out or copied without the copy staying tied
 * to the document. The rest check that a half-finished parse survives Clone, Reset and a
 * swapped-out table. In those, FeedText keeps parser state between calls until the text completes
 * the root.
 */
#include <gtest/gtest.h>

#include "NodeDump.h"
#include "json/JsonDocument.h"

using namespace tvr;
using json_testing::Dump;
using json_testing::NodesOf;

namespace {

TEST(JsonDocument, NewDocumentIsEmpty) {
    const JsonDocument document;
    EXPECT_EQ(document.NodeCount(), 0);
    EXPECT_FALSE(document.IsComplete());
    const JsonParseStatus status = document.GetParseStatus();
    EXPECT_EQ(status.code, JsonStatus::kOk);
    EXPECT_EQ(status.message, "");
    EXPECT_EQ(status.errorOffset, 0);
    EXPECT_EQ(status.line, 0);
    EXPECT_EQ(status.column, 0);
}

TEST(JsonDocument, ObjectWithOneMember) {
    JsonDocument document;
    EXPECT_EQ(document.ParseText(R"({"a":1})"), JsonStatus::kOk);
    const JsonNodeTable nodes = NodesOf(document);
    ASSERT_EQ(nodes.size(), 2u);
    // The third field is the nesting level: 1 for the root and 2 for its member. The root has an
    // empty name, and its value text "{ 1 }" carries its child count.
    EXPECT_EQ(nodes[0], (JsonNode{"", "{ 1 }", 1, JsonValueType::kObject, ParentKind::kRoot}));
    EXPECT_EQ(nodes[1], (JsonNode{"a", "1", 2, JsonValueType::kNumber, ParentKind::kMember}));
    EXPECT_TRUE(document.IsComplete());
}

TEST(JsonDocument, ExchangeTakesTheTableOutAndPutsItBack) {
    JsonDocument document;
    document.ParseText(R"({"a":[1,2]})");
    JsonNodeTable table;
    // The swap hands out the document's four nodes (object, member "a", two elements) and leaves
    // the document empty. The second swap returns 0 because the document's empty table is what the
    // caller now gets.
    EXPECT_EQ(document.取全部节点_交换变量(table), 4);
    EXPECT_EQ(document.NodeCount(), 0);
    EXPECT_EQ(table[2].name, "[0]");
    EXPECT_EQ(document.取全部节点_交换变量(table), 0);
    EXPECT_EQ(document.NodeCount(), 4);
    EXPECT_TRUE(table.empty());
}

TEST(JsonDocument, CopyAllNodesHandsOutIndependentRecords) {
    JsonDocument document;
    document.ParseText(R"(["x"])");
    JsonNodeTable copy = {JsonNode{"old", "", 1, JsonValueType::kNull, ParentKind::kRoot}};
    // The caller's "old" entry is replaced, not appended to. Changing the copy afterwards must not
    // reach the document's own record.
    EXPECT_EQ(document.CopyAllNodes(copy), 2);
    ASSERT_EQ(copy.size(), 2u);
    copy[1].value = "changed";
    EXPECT_EQ(NodesOf(document)[1].value, "x");
}

TEST(JsonDocument, CloneOfHalfParsedDocumentContinuesIdentically) {
    for (const bool strict : {false, true}) {
        JsonDocument original;
        // Feeding stops inside the string "ab", so Clone must carry the open string and the parser
        // position. Equal columns at the end show that position tracking was copied too.
        original.FeedText(R"({"name":"ab)", strict);
        JsonDocument copy = original.Clone();
        const char* rest = R"(c","list":[1,{"x":null}]})";
        original.FeedText(rest);
        copy.FeedText(rest);
        EXPECT_EQ(Dump(original), Dump(copy));
        EXPECT_TRUE(copy.IsComplete());
        EXPECT_EQ(copy.GetParseStatus().code, JsonStatus::kOk);
        EXPECT_EQ(copy.GetParseStatus().column, original.GetParseStatus().column);
    }
}

TEST(JsonDocument, ResetAfterTopLevelNamingGivesAFreshParse) {
    JsonDocument reused;
    // The third argument parses top-level members without enclosing braces. Matching a fresh
    // document afterwards shows that Reset also drops that mode.
    reused.ParseText(R"("a":1,"b":2)", false, true);
    reused.Reset();
    EXPECT_EQ(reused.NodeCount(), 0);
    reused.ParseText(R"({"c":[true]})");
    JsonDocument fresh;
    fresh.ParseText(R"({"c":[true]})");
    EXPECT_EQ(Dump(reused), Dump(fresh));
    EXPECT_TRUE(reused.IsComplete());
}

TEST(JsonDocument, FeedingWhileTheTableIsOutReportsInStrictModeAndNeverCrashes) {
    for (const bool strict : {false, true}) {
        JsonDocument document;
        document.FeedText("[[1", strict);
        JsonNodeTable table;
        document.取全部节点_交换变量(table);
        // The rest of the text refers to the nodes swapped out. Strict mode reports
        // kIndexBeyondTable, while lenient mode goes on. Once swapped back, the table still holds
        // at least the three nodes fed before ("[", "[", "1").
        const JsonStatus status = document.FeedText(R"(],"x",{"y":2}])");
        EXPECT_EQ(status, strict ? JsonStatus::kIndexBeyondTable : JsonStatus::kOk);
        document.CloseOpenStates();
        document.取全部节点_交换变量(table);
        EXPECT_GE(document.NodeCount(), 3);
    }
}

}  // namespace
