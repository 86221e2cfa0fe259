// Editing operations: each case edits a freshly parsed document, compares
// the written-back text, and runs the table checker on the result.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NodeDump.h"
#include "NodeTableCheck.h"
#include "json/JsonDocument.h"
#include "json/JsonIndexText.h"
#include "json/JsonStringEscape.h"
#include "support/LocalText.h"

using namespace tvr;
using json_testing::CheckNodeTable;
using json_testing::Dump;
using json_testing::NodesOf;

namespace {

// Path addresses a node by its path text, At by its table index. An empty JsonNodeRef {} addresses
// the root, as the root cases below show.
JsonNodeRef Path(std::string_view path) { return {.path = path}; }
JsonNodeRef At(JsonNodeIndex index) { return {.index = index}; }

// Written with default options, the text has no blanks, so cases can compare it with compact JSON.
Text Compact(const JsonDocument& document) {
    Text text;
    document.ToJsonText({}, text);
    return text;
}

struct EditCase {
    const char* what;
    const char* before;
    std::function<bool(JsonDocument&)> edit;  // true when the edit reports success
    bool succeeds;
    const char* after;  // nullptr: unchanged
    // Set for texts of bare top-level members. These skip the strict reparse, because their
    // written text (for example "\"a\":1\r\n") is not one JSON value.
    bool topLevelNaming = false;
};

void RunEditCases(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        JsonDocument document;
        // ASSERT returns from RunEditCases itself, so a before text that fails strict parsing
        // stops every later case in the list.
        ASSERT_EQ(document.ParseText(c.before, true, c.topLevelNaming), JsonStatus::kOk);
        // The snapshot lets failed or no-op edits be checked node by node, not just by their text.
        const std::vector<std::string> original = Dump(document);
        EXPECT_EQ(c.edit(document), c.succeeds);
        // An empty string means the table is consistent. It is checked after every edit, failed
        // ones included.
        EXPECT_EQ(CheckNodeTable(NodesOf(document)), "");
        if (c.after == nullptr) {
            EXPECT_EQ(Dump(document), original);
            continue;
        }
        EXPECT_EQ(Compact(document), c.after);
        if (!c.topLevelNaming) {
            // What was written must read back strictly into the same table.
            JsonDocument reparsed;
            // Parsing the written text strictly must rebuild the same table. This catches edits
            // whose text is right but whose levels, names or value texts differ from a real parse.
            EXPECT_EQ(reparsed.ParseText(Compact(document), true), JsonStatus::kOk);
            EXPECT_EQ(Dump(reparsed), Dump(document));
        }
    }
}

// With no type given, SetValue picks one from the text. "1 000" becomes the number 1000, "TRUE"
// becomes true, while "null", "-" and any new value of a string node stay strings. A type argument
// of 1 forces a number and fails on "abc". The escape flags decide how line breaks and "/" are
// written.
TEST(JsonEditing, SetValue) {
    RunEditCases({
        {"number from spaced digits", R"({"a":"x","n":0})",
         [](JsonDocument& d) { return d.SetValue(Path("n"), "1 000"); }, true, R"({"a":"x","n":1000})"},
        {"boolean, lower-cased", R"({"n":0})", [](JsonDocument& d) { return d.SetValue(Path("n"), "TRUE"); },
         true, R"({"n":true})"},
        {"words stay a string, quote escaped", R"({"n":0})",
         [](JsonDocument& d) { return d.SetValue(Path("n"), "two \"words\""); }, true,
         R"({"n":"two \"words\""})"},
        {"null is a string", R"({"n":0})", [](JsonDocument& d) { return d.SetValue(Path("n"), "null"); },
         true, R"({"n":"null"})"},
        {"a string stays a string", R"({"s":"x"})",
         [](JsonDocument& d) { return d.SetValue(Path("s"), "12"); }, true, R"({"s":"12"})"},
        {"given type number", R"({"s":"x"})", [](JsonDocument& d) { return d.SetValue(Path("s"), "12", 1); },
         true, R"({"s":12})"},
        {"a lone minus is no number", R"({"n":0})",
         [](JsonDocument& d) { return d.SetValue(Path("n"), "-"); }, true, R"({"n":"-"})"},
        {"given type that does not fit", R"({"n":0})",
         [](JsonDocument& d) { return d.SetValue(Path("n"), "abc", 1); }, false, nullptr},
        {"container loses its subtree", R"({"o":{"x":[1,2]},"z":1})",
         [](JsonDocument& d) { return d.SetValue(Path("o"), "v"); }, true, R"({"o":"v","z":1})"},
        {"line breaks and slash escaped", R"({"s":""})",
         [](JsonDocument& d) { return d.SetValue(Path("s"), "a/b\r\nc", 0, kEscapePlain | kEscapeSlash); },
         true, R"({"s":"a\/b\r\nc"})"},
        {"root stays a container", R"({"a":1})", [](JsonDocument& d) { return d.SetValue({}, "x"); }, false,
         nullptr},
        {"stale index names no node", R"({"a":{"b":1}})",
         [](JsonDocument& d) { return d.SetValue(At(42), "x"); }, false, nullptr},
        {"missing path", R"({"a":1})", [](JsonDocument& d) { return d.SetValue(Path("b"), "x"); }, false,
         nullptr},
    });
}

// For an element, the new name is a target position, either "2" or "[2]". For [10,11,12] with [0]
// to 2, 10 is taken out and put last: [11,12,10]. Target [5] leaves only two others, so positions
// 2 to 4 become nulls. Member names are escaped unless the third argument is 0.
TEST(JsonEditing, RenameAndMoveElements) {
    RunEditCases({
        {"member renamed, escaped", R"({"a":1})",
         [](JsonDocument& d) { return d.RenameNode(Path("a"), "x\"y"); }, true, R"({"x\"y":1})"},
        {"member renamed as given", R"({"a":1})",
         [](JsonDocument& d) { return d.RenameNode(Path("a"), R"(\u0041)", 0); }, true, R"({"\u0041":1})"},
        {"[0] to the end", "[10,11,12]", [](JsonDocument& d) { return d.RenameNode(Path("[0]"), "2"); }, true,
         "[11,12,10]"},
        {"[0] to the middle", "[10,11,12,13]", [](JsonDocument& d) { return d.RenameNode(Path("[0]"), "1"); },
         true, "[11,10,12,13]"},
        {"[3] to the front", "[10,11,12,13]",
         [](JsonDocument& d) { return d.RenameNode(Path("[3]"), "[0]"); }, true, "[13,10,11,12]"},
        {"[2] one back", "[10,11,12,13]", [](JsonDocument& d) { return d.RenameNode(Path("[2]"), "1"); },
         true, "[10,12,11,13]"},
        {"past the end pads with nulls", "[10,11,12]",
         [](JsonDocument& d) { return d.RenameNode(Path("[0]"), "[5]"); }, true, "[11,12,null,null,null,10]"},
        {"subtrees move whole", R"({"l":[{"a":[1]},2,[3,[4]]]})",
         [](JsonDocument& d) { return d.RenameNode(Path("l[2]"), "0"); }, true,
         R"({"l":[[3,[4]],{"a":[1]},2]})"},
        {"same position", "[1,2]", [](JsonDocument& d) { return d.RenameNode(Path("[1]"), "1"); }, true,
         nullptr},
        {"not a position", "[1,2]", [](JsonDocument& d) { return d.RenameNode(Path("[1]"), "x"); }, false,
         nullptr},
        {"padding beyond the limit", "[1,2]",
         [](JsonDocument& d) { return d.RenameNode(Path("[0]"), "2000000000"); }, false, nullptr},
        {"the root has no name", R"({"a":1})", [](JsonDocument& d) { return d.RenameNode({}, "r"); }, false,
         nullptr},
    });
    JsonDocument document;
    document.ParseText("[10,[11],12]", true);
    JsonNodeIndex resolved = 0;
    ASSERT_TRUE(document.RenameNode(Path("[1]"), "2", std::nullopt, &resolved));
    // Indices count from 1 in table order, with the root at 1. After the move, the root is 1, 10
    // is 2, 12 is 3 and [11] is 4.
    EXPECT_EQ(resolved, 4);  // [10,12,[11]]: the moved element's new index
    EXPECT_EQ(document.GetNode(At(resolved)).name, "[2]");
}

// InsertNode returns the new node's index, or 0 when nothing is inserted. In [1,2] an appended
// null is 4 (root 1, elements 2 and 3). Position 4 adds two padding nulls first, so the new node
// is 6. Scalars, negative positions, padding past the limit and stale indices give 0.
TEST(JsonEditing, InsertNode) {
    RunEditCases({
        {"append to an array", "[1,2]", [](JsonDocument& d) { return d.InsertNode({}) == 4; }, true,
         "[1,2,null]"},
        {"insert in front", "[1,2]", [](JsonDocument& d) { return d.InsertNode({}, 0) == 2; }, true,
         "[null,1,2]"},
        {"position past the end pads", "[1,2]", [](JsonDocument& d) { return d.InsertNode({}, 4) == 6; },
         true, "[1,2,null,null,null]"},
        {"position from a name", R"({"l":[1,[2],3]})",
         [](JsonDocument& d) { return d.InsertNode(Path("l"), std::nullopt, "[1]") == 4; }, true,
         R"({"l":[1,null,[2],3]})"},
        {"member at the end", R"({"a":{"x":1},"b":2})",
         [](JsonDocument& d) { return d.InsertNode({}, std::nullopt, "c") == 5; }, true,
         R"({"a":{"x":1},"b":2,"c":null})"},
        {"member before the second", R"({"a":{"x":1},"b":2})",
         [](JsonDocument& d) { return d.InsertNode({}, 1, "c") == 4; }, true,
         R"({"a":{"x":1},"c":null,"b":2})"},
        {"into an empty object", R"({"o":{}})",
         [](JsonDocument& d) { return d.InsertNode(Path("o"), 0, "k") == 3; }, true, R"({"o":{"k":null}})"},
        {"into a scalar", R"({"a":1})", [](JsonDocument& d) { return d.InsertNode(Path("a")) == 0; }, true,
         nullptr},
        {"negative position", "[1]", [](JsonDocument& d) { return d.InsertNode({}, -1) == 0; }, true,
         nullptr},
        {"padding beyond the limit", "[1]", [](JsonDocument& d) { return d.InsertNode({}, 1 << 30) == 0; },
         true, nullptr},
        {"stale index: no second root", R"({"a":1})",
         [](JsonDocument& d) { return d.InsertNode(At(9), std::nullopt, "x") == 0; }, true, nullptr},
        {"top level of top-level naming", R"("a":1,"b":{"c":2})",
         [](JsonDocument& d) { return d.InsertNode({.path = "?", .index = 0}, std::nullopt, "z") == 4; },
         true, "\"a\":1\r\n", true},
        {"top level: a smaller position inserts nothing", R"("a":1,"b":"2")",
         [](JsonDocument& d) { return d.InsertNode({.path = "?", .index = 0}, 1) == 0; }, true, nullptr,
         true},
    });
    // The top-level insert above went after the last node.
    JsonDocument top;
    top.ParseText(R"("a":1,"b":{"c":2})", true, true);
    ASSERT_EQ(top.InsertNode({.path = "?", .index = 0}, std::nullopt, "z"), 4);
    // The new member is at level 1 after the last node, and "?" counts all three top-level
    // members.
    EXPECT_EQ(Dump(top).back(), "1|z|null|null");
    EXPECT_EQ(top.MemberCount({.path = "?"}), 3);
}

// A deleted node takes its whole subtree with it. Deleting the root reports success but leaves the
// table unchanged; a missing path or stale index reports failure.
TEST(JsonEditing, DeleteNode) {
    RunEditCases({
        {"middle element", "[1,[2],3]", [](JsonDocument& d) { return d.DeleteNode(Path("[1]")); }, true,
         "[1,3]"},
        {"member with subtree", R"({"a":{"b":[1,2]},"c":3})",
         [](JsonDocument& d) { return d.DeleteNode(Path("a")); }, true, R"({"c":3})"},
        {"last element", R"({"l":[1,2]})", [](JsonDocument& d) { return d.DeleteNode(Path("l[1]")); }, true,
         R"({"l":[1]})"},
        {"the root stays", R"({"a":1})", [](JsonDocument& d) { return d.DeleteNode({}); }, true, nullptr},
        {"no node", R"({"a":1})", [](JsonDocument& d) { return d.DeleteNode(Path("b")); }, false, nullptr},
        {"stale index", R"({"a":1})", [](JsonDocument& d) { return d.DeleteNode(At(5)); }, false, nullptr},
    });
}

// InsertJsonText parses the text and puts the result in place of the node, subtree included. For
// member text "k":v only the value is taken, unless the third argument also renames. On an
// element, that rename is a move: [0,1,2] with "2":"z" gives [1,2,"z"]. Any parse failure, and any
// scalar offered as root, leaves the table as it was.
TEST(JsonEditing, GraftsAndJsonText) {
    RunEditCases({
        {"object in place of a scalar", R"({"a":1,"b":2})",
         [](JsonDocument& d) { return d.InsertJsonText(Path("a"), R"({"x":[1,{"y":2}]})"); }, true,
         R"({"a":{"x":[1,{"y":2}]},"b":2})"},
        {"container replaced by a smaller one", R"({"a":[1,[2,3],4],"b":2})",
         [](JsonDocument& d) { return d.InsertJsonText(Path("a"), "[]"); }, true, R"({"a":[],"b":2})"},
        {"member text keeps the node's name", R"({"a":1})",
         [](JsonDocument& d) { return d.InsertJsonText(Path("a"), R"("k":"v")"); }, true, R"({"a":"v"})"},
        {"member text with rename", R"({"a":1})",
         [](JsonDocument& d) { return d.InsertJsonText(Path("a"), R"("k":[true])", true); }, true,
         R"({"k":[true]})"},
        {"element keeps its position", "[0,1,2]",
         [](JsonDocument& d) { return d.InsertJsonText(Path("[1]"), R"({"e":1})"); }, true,
         R"([0,{"e":1},2])"},
        {"rename of an element moves it", "[0,1,2]",
         [](JsonDocument& d) { return d.InsertJsonText(Path("[0]"), R"("2":"z")", true); }, true,
         R"([1,2,"z"])"},
        {"root replaced by an array", R"({"a":1})",
         [](JsonDocument& d) { return d.InsertJsonText({}, "[1,2]"); }, true, "[1,2]"},
        {"member text ending in a line break", R"({"a":"s"})",
         [](JsonDocument& d) { return d.InsertJsonText(Path("a"), "\"k\":7\r\n"); }, true, R"({"a":7})"},
        {"a scalar cannot become the root", R"({"a":1})",
         [](JsonDocument& d) { return d.InsertJsonText({}, "\"k\":1\r\n"); }, false, nullptr},
        {"syntax error changes nothing", R"({"a":1})",
         [](JsonDocument& d) { return d.InsertJsonText(Path("a"), R"({"x":})"); }, false, nullptr},
        {"text cut short changes nothing", R"({"a":1})",
         [](JsonDocument& d) { return d.InsertJsonText(Path("a"), "[1,"); }, false, nullptr},
        {"no node", R"({"a":1})", [](JsonDocument& d) { return d.InsertJsonText(Path("b"), "1"); }, false,
         nullptr},
        {"graft of the document into itself", R"({"a":{"b":1}})",
         [](JsonDocument& d) { return d.GraftNodes(Path("a.b"), d); }, true, R"({"a":{"b":{"a":{"b":1}}}})"},
        {"graft of an empty document", R"({"a":1})",
         [](JsonDocument& d) { return d.GraftNodes(Path("a"), JsonDocument()); }, false, nullptr},
    });
}

TEST(JsonEditing, ExtractSubtree) {
    JsonDocument document;
    document.ParseText(R"({"a":{"b":[1,2]},"c":3})", true);
    JsonDocument target;
    target.ParseText("[9]");
    // Extracting "a" replaces the target's contents (the [9] is gone) and returns the four copied
    // nodes. Their levels are shifted so that "a" becomes level 1.
    EXPECT_EQ(document.ExtractSubtree(Path("a"), target), 4);
    EXPECT_EQ(Dump(target),
              (std::vector<std::string>{"1|a|{ 1 }|obj", "2|b|[ 2 ]|arr", "3|[0]|1|num", "3|[1]|2|num"}));
    EXPECT_EQ(target.GetNode(At(1)).parentKind, ParentKind::kMember);
    EXPECT_EQ(CheckNodeTable(NodesOf(target)), "");
    EXPECT_TRUE(target.IsComplete());
    // Since the top member's name is not part of a path, "b[1]" resolves to the fourth node.
    EXPECT_EQ(target.FindPath("b[1]"), 4);  // a top member is not named in paths

    EXPECT_EQ(document.ExtractSubtree(Path("nope"), target), 0);
    EXPECT_EQ(target.NodeCount(), 4);  // left alone
    // Extracting the root into the same document returns all six nodes and leaves the written text
    // unchanged.
    EXPECT_EQ(document.ExtractSubtree({}, document), 6);
    EXPECT_EQ(Compact(document), R"({"a":{"b":[1,2]},"c":3})");
}

TEST(JsonEditing, EditsInSequenceKeepTheTableSound) {
    // Queries after each edit must see the changed table, never a stale index.
    JsonDocument document;
    document.ParseText(R"({"list":[{"id":1},{"id":2}],"name":"x"})", true);
    auto check = [&] { EXPECT_EQ(CheckNodeTable(NodesOf(document)), ""); };
    EXPECT_EQ(document.MemberCount(Path("list")), 2);
    // Trace: the list becomes [null,{1},{2}], then list[0] becomes {"id":0}, then moving list[2]
    // to 0 gives [{2},{0},{1}]. Deleting list[1] leaves [{2},{1}], so list[1].id belongs to id 1.
    EXPECT_NE(document.InsertNode(Path("list"), 0), 0);
    check();
    EXPECT_TRUE(document.InsertJsonText(Path("list[0]"), R"({"id":0})"));
    check();
    // ChildAt with position 0 must name the same node as the path lookup of its first member.
    EXPECT_EQ(document.FindPath("list[2].id"), document.ChildAt(Path("list[2]"), 0));
    EXPECT_TRUE(document.RenameNode(Path("list[2]"), "0"));
    check();
    EXPECT_TRUE(document.DeleteNode(Path("list[1]")));
    check();
    EXPECT_TRUE(document.SetValue(Path("name"), L("名字")));
    check();
    // PathOf rebuilds a path from an index, so it must agree with FindPath after every move and
    // delete.
    EXPECT_EQ(document.PathOf(document.FindPath("list[1].id")), "list[1].id");
    EXPECT_EQ(Compact(document), R"({"list":[{"id":2},{"id":1}],"name":")" + L("名字") + "\"}");
}

TEST(JsonEscapes, EscapeJsonString) {
    struct Case {
        std::string text;
        bool unicode;
        bool slash;
        std::string escaped;
    };
    const Case cases[] = {
        {"a\tb/c", false, false, "a\\tb/c"},
        {"a\tb/c", false, true, "a\\tb\\/c"},
        {"\"\\\b\f\n\r", false, false, "\\\"\\\\\\b\\f\\n\\r"},
        {std::string("\x01\x1f", 2), false, false, "\\u0001\\u001f"},
        {L("中"), true, false, "\\u4E2D"},
        {L("中"), false, false, L("中")},
        // A trail byte equal to "\" belongs to its character: not doubled.
        {"\x81\x5C", false, false, "\x81\x5C"},
        {"\x81\x5C"
         "a",
         true, false, "\\u4E57a"},
        // A four-byte character: a surrogate pair.
        {L("😀"), true, false, "\\uD83D\\uDE00"},
        {"", true, true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeJsonString(c.text, c.unicode, c.slash), c.escaped) << c.text;
}

// A position is plain decimal digits, alone or inside [] or (), with no sign, no blanks and no
// leading zero except "0" itself. It may be at most 2147483647; anything else gives -1.
TEST(JsonEscapes, ParseIndexText) {
    struct Case {
        std::string_view text;
        std::int32_t position;
    };
    const Case cases[] = {
        {"0", 0},
        {"5", 5},
        {"[5]", 5},
        {"(3)", 3},
        {"[0]", 0},
        {"2147483647", 2147483647},
        {"07", -1},
        {"-1", -1},
        {"[]", -1},
        {"abc", -1},
        {"", -1},
        {"2147483648", -1},
        {"[99999999999]", -1},
        {"+5", -1},
        {"5 ", -1},
        {"[-1]", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIndexText(c.text), c.position) << c.text;
}

}  // namespace
