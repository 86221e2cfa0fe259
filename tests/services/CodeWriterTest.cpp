/*
 * Checks the code text that CodeWriter sends to a RecordingCodeSink. Each writer call adds
 * coloured segments, and the tests compare either the joined text or the single segments with
 * their colour classes. Procedure and event headers carry a trailing comment that holds the group
 * number the writer was built with. The second group of tests covers the literal helpers: escaping
 * and unescaping of quotes, backslashes and CR LF pairs, where the second byte of a double-byte
 * character is never taken for a backslash, and the refusal of lone line breaks.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "services/CodeLiteral.h"
#include "services/CodeWriter.h"
#include "services/RecordingCodeSink.h"
#include "support/LocalText.h"

using namespace tvr;

namespace tvr {
// gtest prints a failing CodeSegment through this overload, and it must sit in namespace tvr for
// argument-dependent lookup to find it. The text is turned into UTF-8 so that local-charset bytes
// read clearly, and the colour is shown in hex.
void PrintTo(const CodeSegment& segment, std::ostream* out) {
    *out << '"' << LocalToUtf8(segment.text) << "\" 0x" << std::hex << segment.colour;
}
}  // namespace tvr

namespace {

namespace C = CodeColour;

// Expected pieces written in UTF-8.
std::vector<CodeSegment> Pieces(std::initializer_list<std::pair<const char*, std::int32_t>> pieces) {
    std::vector<CodeSegment> out;
    // L gives each piece the local-charset text that the writer's segments hold, the same form
    // PrintTo converts back with LocalToUtf8.
    for (const auto& [text, colour] : pieces) out.push_back({L(text), colour});
    return out;
}

class CodeWriterTest : public ::testing::Test {
  protected:
    RecordingCodeSink sink;
    // Every test in the fixture shares this group number, which is why 12345 appears in the
    // expected header comments.
    CodeWriter writer{sink, "12345"};
};

TEST_F(CodeWriterTest, ProcedureHeaderAndEndCarryTheirClasses) {
    writer.CodeViewBeginProcedure(L("正则网页数据"));
    writer.CodeViewEndProcedure();
    EXPECT_EQ(sink.Segments(), Pieces({{"过程", C::kKeyword},
                                       {" 正则网页数据", C::kIdentifier},
                                       {"()", C::kPunctuation},
                                       {"'有好的建议欢迎加群12345进行交流~\r\n", C::kComment},
                                       {"结束 过程\r\n", C::kKeyword}}));
}

TEST_F(CodeWriterTest, EmptyGroupNumberLeavesTheHeaderCommentOut) {
    RecordingCodeSink plain;
    CodeWriter noGroup(plain, "");
    // With no group number, each header ends at its parentheses and CR LF, with no comment
    // segment.
    noGroup.CodeViewBeginProcedure("p");
    noGroup.EmitEventHeader("e");
    EXPECT_EQ(plain.AllText(), L("过程 p()\r\n事件 e()\r\n"));
}

TEST_F(CodeWriterTest, DeclaresVariablesWithAndWithoutValues) {
    writer.CodeViewDeclareVariable("s", L("文本型"), "", " = ", "abc");
    writer.CodeViewDeclareVariable("n", L("整数型"), L("注释"), " = ", "0");
    // An empty separator drops the value, so "ignored" never reaches the sink.
    writer.CodeViewDeclareVariable("x", L("文本型"), "", "", "ignored");
    // Only the text-typed value is quoted. The integer's 0 is written bare, and the note follows
    // at once as a ' comment.
    EXPECT_EQ(sink.AllText(), L("    变量 s 为 文本型 = \"abc\"\r\n"
                                "    变量 n 为 整数型 = 0'注释\r\n"
                                "    变量 x 为 文本型\r\n"));
    const std::vector<CodeSegment>& s = sink.Segments();
    EXPECT_EQ(s[0], (CodeSegment{L("    变量"), C::kKeyword}));
    EXPECT_EQ(s[1], (CodeSegment{" s ", C::kIdentifier}));
    EXPECT_EQ(s[2], (CodeSegment{L("为 "), C::kKeyword}));
    EXPECT_EQ(s[3], (CodeSegment{L("文本型"), C::kKeyword}));
    EXPECT_EQ(s[4], (CodeSegment{" = ", C::kPunctuation}));
    EXPECT_EQ(s[5], (CodeSegment{"\"abc\"", C::kLiteral}));
    // s[12] is the second declaration's value, coloured as an identifier rather than a literal
    // because it is not quoted; its note follows at s[13].
    EXPECT_EQ(s[12], (CodeSegment{"0", C::kIdentifier}));
    EXPECT_EQ(s[13], (CodeSegment{L("'注释"), C::kComment}));
}

TEST_F(CodeWriterTest, EventHeaderWritesParametersOnlyInOrder) {
    writer.EmitEventHeader("a", {L("源码"), L("文本型")});
    writer.EmitEventHeader("b", {"p", "T"}, {"q", "U"}, {"r", "V"});
    // Parameters are written only up to the first empty one: c gets none, and d stops at p even
    // though r is given.
    writer.EmitEventHeader("c", {}, {"q", "U"});
    writer.EmitEventHeader("d", {"p", "T"}, {}, {"r", "V"});
    writer.EmitEventEnd();
    const Text comment = L("'有好的建议欢迎加群12345进行交流~\r\n");
    EXPECT_EQ(sink.AllText(), L("事件 a(源码 为 文本型)") + comment + L("事件 b(p 为 T,q 为 U,r 为 V)") +
                                  comment + L("事件 c()") + comment + L("事件 d(p 为 T)") + comment +
                                  L("结束 事件\r\n"));
    // The parameter name is an identifier, while the joining word and the type together form one
    // keyword segment.
    EXPECT_EQ(std::vector<CodeSegment>(sink.Segments().begin(), sink.Segments().begin() + 6),
              Pieces({{"事件", C::kKeyword},
                      {" a", C::kIdentifier},
                      {"(", C::kPunctuation},
                      {"源码", C::kIdentifier},
                      {" 为 文本型", C::kKeyword},
                      {")", C::kPunctuation}}));
}

TEST_F(CodeWriterTest, AssignmentEscapesItsValue) {
    writer.EmitAssignmentLine(L("表达式"), L("a\"b\\c"));
    // The value sits between typographic quotes, each one its own literal segment, and the
    // straight quote and the backslash inside it are escaped.
    EXPECT_EQ(sink.Segments(), Pieces({{"    表达式", C::kIdentifier},
                                       {" = ", C::kPunctuation},
                                       {"“", C::kLiteral},
                                       {"a\\\"b\\\\c", C::kLiteral},
                                       {"”\r\n", C::kLiteral}}));
}

TEST(CodeLiteral, EscapesEveryCharacterThatCouldEndOrChangeTheLiteral) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"plain 文本", "plain 文本"},
        {"\\“\"\r\n", "\\\\\\\"\\\"\\n"},
        {"”'", "\\\"\\'"},
        {"a\nb", "a\nb"},  // a lone LF or CR has no form: callers refuse it first
        {"a\rb", "a\rb"},
        {"誠\\", "誠\\\\"},  // 誠 is D5 5C: only the real backslash doubles
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeCodeLiteral(L(c.text), true), L(c.escaped)) << c.text;
}

TEST(CodeLiteral, UnescapesInOnePass) {
    struct Case {
        const char* body;
        const char* text;
    };
    const Case cases[] = {
        {"a\\nb", "a\r\nb"}, {"\\\\", "\\"},
        {"\\\\\"", "\\\""},                       // an escaped backslash before a quote stays a backslash
        {"\\\\n", "\\n"},                         // and before n
        {"\\\"\\'", "\"'"},  {"\\t\\", "\\t\\"},  // unknown escapes and a last backslash are kept
        {"誠n", "誠n"},                           // the second byte of 誠 is no backslash
        {"俓\\\\", "俓\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeCodeLiteral(L(c.body), false), L(c.text)) << c.body;
}

TEST(CodeLiteral, UnescapingUndoesEscaping) {
    // Typographic quotes come back straight: the escaped form cannot tell
    // them apart.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\dir\\n\\\"x\"", "C:\\dir\\n\\\"x\""},
        {"“引号”和\"直引号\"和'单引号'", "\"引号\"和\"直引号\"和'单引号'"},
        {"行一\r\n行二\r\n\r\n", "行一\r\n行二\r\n\r\n"},
        {"誠\\\\n俓\"乗\\", "誠\\\\n俓\"乗\\"},
        {"\\\\\\", "\\\\\\"},
        {"", ""},
    };
    for (const auto& [text, back] : cases) {
        // CodeLiteralReadBack must give the same result as escaping followed by unescaping.
        EXPECT_EQ(EscapeCodeLiteral(EscapeCodeLiteral(L(text), true), false), L(back)) << text;
        EXPECT_EQ(CodeLiteralReadBack(L(text)), L(back)) << text;
    }
    const Text ordinary = L("http://example.com/页面?a=1&b=2 UTF-8 123456789");
    EXPECT_EQ(EscapeCodeLiteral(ordinary, true), ordinary);
}

TEST(CodeLiteral, QuoteEscaper) {
    // Unlike EscapeCodeLiteral, this keeps CR LF as it is instead of writing \n.
    EXPECT_EQ(EscapeQuotesForCode(L("\\“a”\"\r\n")), L("\\\\\"a\\\"\\\"\r\n"));
}

TEST(CodeLiteral, OnlyLoneLineBreaksAreRefused) {
    // A break is lone unless it is a CR directly followed by LF, so \r\r\n and \n\r are refused
    // even though each holds a pair.
    for (const char* text : {"a\nb", "a\rb", "\n", "\r", "a\r\n\n", "\r\r\n", "\n\r"})
        EXPECT_TRUE(HasLoneLineBreak(text)) << text;
    // The escaped forms \n and \r contain no real break characters.
    for (const char* text : {"", "a\r\nb", "\r\n\r\n", "\\n\\r", "誠"})
        EXPECT_FALSE(HasLoneLineBreak(L(text))) << text;

    // Nothing is returned when every value can be written. Otherwise the message names only the
    // first field that fails, the second one here and not the later c.
    EXPECT_FALSE(RefuseUnwritableLiterals({{"a", "x\r\n"}, {"b", ""}}));
    const std::optional<Text> refusal =
        RefuseUnwritableLiterals({{L("前关键词"), "x"}, {L("后关键词"), "y\n"}, {"c", "\r"}});
    ASSERT_TRUE(refusal);
    EXPECT_EQ(
        *refusal,
        L("后关键词里有单独的换行符或回车符，生成的代码写不出它，请改成一对回车换行或删掉后再生成代码！"));
}

TEST(CodeLiteral, CopiedCodeHasStraightQuotesAndKeepsEscapes) {
    // Typographic quotes become straight ones, and a quote escaped inside the literal stays
    // escaped, even after a double-byte character.
    EXPECT_EQ(StraightenCodeQuotes(L("a = “x\\\"y”\r\n誠“")), L("a = \"x\\\"y\"\r\n誠\""));
}

}  // namespace
