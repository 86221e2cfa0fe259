// Paths and queries of a document, checked against tables and against the
// plain backward and forward scans that define them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeDump.h"
#include "json/JsonDocument.h"
#include "support/LocalText.h"

using namespace tvr;
using json_testing::Dump;
using json_testing::NodesOf;

namespace {

// Parses leniently and reports, without stopping the test, any status other than kOk; the
// top-level naming flag is passed through.
JsonDocument Parsed(std::string_view text, bool topLevelNaming = false) {
    JsonDocument document;
    EXPECT_EQ(document.ParseText(text, false, topLevelNaming), JsonStatus::kOk) << text;
    return document;
}

// A reference by node index alone; indices count from 1 at the root.
JsonNodeRef At(JsonNodeIndex index) { return {.index = index}; }

// 1 root, 2 a, 3 b, 4 b.c, 5 b.d, 6 [0], 7 [1], 8 [1].e, 9 [2], 10 [2][0], 11 f
constexpr std::string_view kSample = R"({"a":1,"b":{"c":2,"d":[10,{"e":"x"},[true]]},"f":"y"})";

// FindPath gives 0 when nothing matches, and PathOf inverts it for nodes below the root. The
// sample has 11 nodes, so 12 is out of range and, like 0 and the root, gives an empty path.
TEST(JsonPaths, FindPathAndPathOf) {
    const JsonDocument document = Parsed(kSample);
    struct Case {
        std::string_view path;
        JsonNodeIndex index;
    };
    const Case cases[] = {
        {"", 1},
        {"a", 2},
        {"b", 3},
        {"b.c", 4},
        {"b.d", 5},
        {"b.d[0]", 6},
        {"b.d[1]", 7},
        {"b.d[1].e", 8},
        {"b.d[2]", 9},
        {"b.d[2][0]", 10},
        {"f", 11},
        // not there: a missing name, a position past the end, a name on the wrong level
        {"x", 0},
        {"b.d[3]", 0},
        {"c", 0},
        {"b.e", 0},
        {"a.c", 0},
        {"b.", 0},
    };
    // The root and every miss share the empty path, so only indices above 1 are checked backwards.
    for (const Case& c : cases) {
        EXPECT_EQ(document.FindPath(c.path), c.index) << c.path;
        if (c.index > 1) {
            EXPECT_EQ(document.PathOf(c.index), c.path);
        }
    }
    EXPECT_EQ(document.PathOf(1), "");
    EXPECT_EQ(document.PathOf(0), "");
    EXPECT_EQ(document.PathOf(12), "");
}

// Rows are 1 root, 2 the number, 3 the object, 4 k, and 5 and 6 its elements, so "[1].k[1]" is
// node 6.
TEST(JsonPaths, RootArraysTopLevelNamingAndDuplicates) {
    const JsonDocument array = Parsed(R"([1,{"k":[5,6]}])");
    EXPECT_EQ(array.FindPath("[1]"), 3);
    EXPECT_EQ(array.FindPath("[1].k[1]"), 6);
    EXPECT_EQ(array.PathOf(6), "[1].k[1]");

    // Top members are not named in paths: a child's path is its name alone.
    const JsonDocument top = Parsed(R"("t":{"x":1},"u":{"y":[2]})", true);
    // Rows are 1 t, 2 x, 3 u, 4 y and 5 its element. With an empty path, the second argument is a
    // start node, and the next level-1 member after it is returned.
    EXPECT_EQ(top.FindPath("x"), 2);
    EXPECT_EQ(top.FindPath("y[0]"), 5);
    EXPECT_EQ(top.PathOf(5), "y[0]");
    EXPECT_EQ(top.FindPath("", 2), 3);  // the next top member from node 2 on

    // Rows are 1 root, 2 a, 3 v, 4 a, 5 v, 6 b and 7 v. The first match wins, and a start node
    // makes the search begin there.
    const JsonDocument twice = Parsed(R"({"a":{"v":1},"a":{"v":2},"b":{"v":3}})");
    EXPECT_EQ(twice.FindPath("a.v"), 3);
    EXPECT_EQ(twice.FindPath("a.v", 4), 5);
    EXPECT_EQ(twice.FindPath("a.v", 6), 0);  // b.v does not match
    // Continuing from node 4 takes the first part as matched there.
    EXPECT_EQ(twice.FindPath("a.v", 4, true), 5);
}

// An empty reference means the root. An index inside the table is used as is, and any other index
// falls back to the path; a miss or an empty document gives 0.
TEST(JsonPaths, ResolveNode) {
    const JsonDocument document = Parsed(kSample);
    EXPECT_EQ(document.ResolveNode({}), 1);
    EXPECT_EQ(document.ResolveNode({.path = "b.c", .index = 2}), 2);   // a valid index wins
    EXPECT_EQ(document.ResolveNode({.path = "b.c", .index = 99}), 4);  // else the path
    EXPECT_EQ(document.ResolveNode({.path = "b.c", .index = 0}), 4);
    EXPECT_EQ(document.ResolveNode({.path = "nope", .index = -3}), 0);
    EXPECT_EQ(JsonDocument().ResolveNode({}), 0);
}

// The definitions of the walks as plain scans of the table.
struct Scans {
    // Borrowed, so the table must outlive the Scans value.
    const JsonNodeTable& nodes;
    int Level(int i) const { return nodes[static_cast<std::size_t>(i - 1)].level; }
    int Count() const { return static_cast<int>(nodes.size()); }
    // The nearest earlier row with a lower level, or 0 for the root.
    int Parent(int i) const {
        for (int j = i - 1; j >= 1; --j)
            if (Level(j) < Level(i)) return j;
        return 0;
    }
    // Counts earlier rows on the same level until the shallower parent row ends the run, so a
    // first child is at position 0.
    int Sibling(int i) const {
        int count = 0;
        for (int j = i - 1; j >= 1 && Level(j) >= Level(i); --j) count += Level(j) == Level(i);
        return count;
    }
    std::vector<int> Children(int i) const {
        std::vector<int> children;
        for (int j = i + 1; j <= Count() && Level(j) > Level(i); ++j)
            if (Level(j) == Level(i) + 1) children.push_back(j);
        return children;
    }
    // The length of the run of deeper rows after i, so 0 for a leaf.
    int Descendants(int i) const {
        int j = i + 1;
        while (j <= Count() && Level(j) > Level(i)) ++j;
        return j - i - 1;
    }
};

TEST(JsonQueries, TreeWalksAgreeWithTableScans) {
    const char* texts[] = {
        kSample.data(),
        R"([[[1,[2]],3],[],{"a":{"b":{"c":[4,5,{"d":6}]}}},7])",
        R"("t":{"x":1},"u":2,"v":[3,[4]])",
    };
    for (const char* text : texts) {
        // Only the third text starts with a quote, so only it is read with top-level naming.
        const JsonDocument document = Parsed(text, text[0] == '"');
        const JsonNodeTable nodes = NodesOf(document);
        const Scans scans{nodes};
        for (int i = 1; i <= scans.Count(); ++i) {
            SCOPED_TRACE(std::string(text) + " node " + std::to_string(i));
            EXPECT_EQ(document.Ancestor(At(i)), i == 1 ? 0 : scans.Parent(i));
            EXPECT_EQ(document.Ancestor(At(i), 0), i);
            if (scans.Parent(i) > 0) {
                EXPECT_EQ(document.Ancestor(At(i), 2), scans.Parent(scans.Parent(i)));
            }
            EXPECT_EQ(document.SiblingPosition(At(i)), scans.Sibling(i));
            const std::vector<int> children = scans.Children(i);
            EXPECT_EQ(document.MemberCount(At(i)), static_cast<int>(children.size()));
            // k runs one past the last child so that the miss, which gives 0, is checked too.
            for (std::size_t k = 0; k <= children.size(); ++k)
                EXPECT_EQ(document.ChildAt(At(i), static_cast<int>(k)),
                          k < children.size() ? children[k] : 0);
            const JsonValueType type = nodes[static_cast<std::size_t>(i - 1)].type;
            const bool container = type == JsonValueType::kObject || type == JsonValueType::kArray;
            EXPECT_EQ(document.DescendantCount(At(i)), container ? scans.Descendants(i) : 0);
        }
    }
}

// Each query answers a reference that resolves to nothing in its own way, as pinned below.
// MemberCount falls back to counting the level-1 nodes. DescendantCount gives 0, or the root's
// count when the index is out of range.
TEST(JsonQueries, AnswersWithoutANode) {
    const JsonDocument document = Parsed(R"({"a":[1,2,3],"s":"x"})");
    EXPECT_EQ(document.SiblingPosition({.path = "", .index = 0}), 0);  // the root
    EXPECT_EQ(document.SiblingPosition({.path = "nope"}), 0);
    EXPECT_EQ(JsonDocument().SiblingPosition({}), -1);
    EXPECT_EQ(document.MemberCount({.path = "a"}), 3);
    EXPECT_EQ(document.MemberCount({.path = "s"}), 0);
    EXPECT_EQ(document.MemberCount({.path = "nope"}), 1);  // the level-1 nodes
    EXPECT_EQ(document.DescendantCount({}), document.NodeCount() - 1);
    EXPECT_EQ(document.DescendantCount({.path = "nope", .index = 77}), document.NodeCount() - 1);
    EXPECT_EQ(document.DescendantCount({.path = "nope"}), 0);
    EXPECT_EQ(document.ChildAt({.path = "a"}, -1), 0);
    EXPECT_EQ(document.Ancestor({.path = "nope"}), 0);

    // On a miss, GetNode writes 0 to the resolved index, and GetValue leaves the type output
    // unchanged, so a caller must set it first.
    JsonNodeIndex resolved = -1;
    EXPECT_EQ(document.GetNode({.path = "nope"}, &resolved), JsonNode{});
    EXPECT_EQ(resolved, 0);
    JsonValueType type = JsonValueType::kNull;
    EXPECT_EQ(document.GetValue({.path = "nope"}, &type), "");
    EXPECT_EQ(type, JsonValueType::kNull);  // left alone
}

// With the third argument true, GetValue decodes: string escapes become bytes, and a container's
// summary becomes its bare count, 12 for "{ 12 }".
TEST(JsonQueries, GetValueDecodes) {
    std::string members;
    for (int k = 0; k < 12; ++k) members += (k ? ",\"m" : "\"m") + std::to_string(k) + "\":0";
    const JsonDocument document = Parsed(R"({"s":"a\"b\u4e2d","t":TRUE,"o":{)" + members + R"(},"n":-1.5})");
    struct Case {
        std::string_view path;
        std::string stored;
        std::string decoded;
        JsonValueType type;
    };
    const Case cases[] = {
        {"s", R"(a\"b\u4e2d)", "a\"b" + L("中"), JsonValueType::kString},
        {"t", "true", "true", JsonValueType::kBoolean},
        {"o", "{ 12 }", "12", JsonValueType::kObject},
        {"n", "-1.5", "-1.5", JsonValueType::kNumber},
    };
    for (const Case& c : cases) {
        JsonValueType type = JsonValueType::kUndetermined;
        EXPECT_EQ(document.GetValue({.path = c.path}, &type), c.stored) << c.path;
        EXPECT_EQ(type, c.type) << c.path;
        EXPECT_EQ(document.GetValue({.path = c.path}, nullptr, true), c.decoded) << c.path;
    }
}

// CopySubtree clears the table, fills it with the node and its descendants at their original
// levels, and returns the row count. With the third argument false, the empty array e copies
// nothing.
TEST(JsonQueries, CopyAndExchangeSubtrees) {
    JsonDocument document = Parsed(R"({"e":[],"o":{"x":1,"y":2},"z":0})");
    JsonNodeTable copy = {JsonNode{"stale", "", 9, JsonValueType::kNull, ParentKind::kRoot}};
    EXPECT_EQ(document.CopySubtree({.path = "e"}, copy, false), 0);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(document.CopySubtree({.path = "e"}, copy), 1);
    EXPECT_EQ(document.CopySubtree({.path = "o"}, copy), 3);
    EXPECT_EQ(Dump(copy), (std::vector<std::string>{"2|o|{ 2 }|obj", "3|x|1|num", "3|y|2|num"}));
    EXPECT_EQ(document.CopySubtree({.path = "nope"}, copy), 0);
    EXPECT_TRUE(copy.empty());

    // The caller gets the three rows of o. In the document those rows keep their count and their
    // levels 2, 3, 3, but they dump with no name or value and with type und.
    JsonNodeTable records;
    EXPECT_EQ(document.ExchangeSubtree({.path = "o"}, records), 3);
    EXPECT_EQ(Dump(records), (std::vector<std::string>{"2|o|{ 2 }|obj", "3|x|1|num", "3|y|2|num"}));
    EXPECT_EQ(Dump(document), (std::vector<std::string>{"1||{ 3 }|obj", "2|e|[ 0 ]|arr", "2|||und", "3|||und",
                                                        "3|||und", "2|z|0|num"}));
    // A longer caller array keeps its extra records.
    JsonNodeTable longer(3, JsonNode{"n", "v", 7, JsonValueType::kString, ParentKind::kMember});
    // Only one row, z's, is exchanged. The document takes the caller's first row at level 2, and
    // the two extra rows stay with the caller.
    EXPECT_EQ(document.ExchangeSubtree({.path = "z"}, longer), 1);
    EXPECT_EQ(Dump(longer), (std::vector<std::string>{"2|z|0|num", "7|n|v|str", "7|n|v|str"}));
    EXPECT_EQ(Dump(document).back(), "2|n|v|str");
}

// Each element row is followed by its v row, so element k is node 2 + 2k. The last element is
// therefore node NodeCount - 1, with sibling position 49999.
TEST(JsonQueries, EveryPathAndChildOfAWideArray) {
    std::string text = "[";
    for (int k = 0; k < 50000; ++k) text += k ? ",{\"v\":1}" : "{\"v\":1}";
    text += "]";
    const JsonDocument document = Parsed(text);
    std::size_t total = 0;
    for (JsonNodeIndex i = 2; i <= document.NodeCount(); ++i) total += document.PathOf(i).size();
    EXPECT_GT(total, 0u);
    EXPECT_EQ(document.PathOf(document.NodeCount()), "[49999].v");
    for (int k = 0; k < 50000; ++k) ASSERT_EQ(document.ChildAt(At(1), k), 2 + 2 * k);
    EXPECT_EQ(document.SiblingPosition(At(document.NodeCount() - 1)), 49999);
}

}  // namespace
