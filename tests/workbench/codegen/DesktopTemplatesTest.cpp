/*
 * Checks the desktop-language routine generators: taking one or many middle texts, splitting, and
 * regex matching. Small helpers build the inputs, run a generator into a RecordingCodeSink and
 * return its code as UTF-8. Tests then compare whole routines with golden text, or pick single
 * lines with LineStarting. Quoting is checked two ways: by its exact output, and by reading the
 * copied, quote-straightened code back to the typed text over hostile texts in every field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CodeReadBack.h"
#include "GoldenCode.h"
#include "services/CodeLiteral.h"
#include "services/RecordingCodeSink.h"
#include "services/SplitSeparator.h"
#include "support/LocalText.h"
#include "workbench/codegen/DesktopTemplates.h"

namespace tvr {
namespace {

// The module's name and download address appear in the comment that ends each line calling one of
// the module's commands, as the golden routines show.
const DesktopModule kModule{L("示例模块"), "https://module.example/dl"};

// Builds extraction inputs from UTF-8 literals. Stamps default to empty, and the templates write
// no joint for an empty stamp.
ExtractionCodeInputs Keywords(const char* front, const char* back, const char* frontStamp = "",
                              const char* backStamp = "") {
    ExtractionCodeInputs inputs;
    inputs.frontKeyword = L(front);
    inputs.backKeyword = L(back);
    inputs.stamps = {L(frontStamp), L(backStamp)};
    return inputs;
}

std::string Single(const ExtractionCodeInputs& inputs) {
    RecordingCodeSink sink;
    GenerateExtractionTemplateSingle(sink, inputs, kModule);
    return Utf8Code(sink);
}

std::string Multiple(const ExtractionCodeInputs& inputs) {
    RecordingCodeSink sink;
    GenerateExtractionTemplateMultiple(sink, inputs, kModule);
    return Utf8Code(sink);
}

std::string Split(const char* typedSeparator) {
    RecordingCodeSink sink;
    GenerateSplitCodeDesktop(sink, L(typedSeparator));
    return Utf8Code(sink);
}

// The group count comes from the number of titles, not from the expression. For example,
// Regex("(a)", sixteen titles) declares sixteen group variables.
std::string Regex(const char* expression, std::vector<std::string> titles) {
    RegexCodeInputs inputs;
    inputs.expression = L(expression);
    inputs.groupCount = static_cast<int>(titles.size());
    for (const std::string& title : titles) inputs.groupTitles.push_back(L(title));
    RecordingCodeSink sink;
    GenerateRegexCodeDesktop(sink, inputs, kModule);
    return Utf8Code(sink);
}

// The line of `code` (UTF-8, CR LF) that starts with `start`, without its line end.
std::string LineStarting(const std::string& code, const std::string& start) {
    // A match counts only at the very start or right after a CR LF, so `start` inside a line is
    // skipped. For "a\r\nbc\r\n" and "b", find gives 1, at becomes 3 and the result is "bc".
    std::size_t at = code.rfind(start, 0) == 0 ? 0 : code.find("\r\n" + start);
    // Returning a marker instead of throwing makes the comparison fail with a readable message.
    if (at == std::string::npos) return "(no line " + start + ")";
    if (at != 0) at += 2;
    // On the last line find returns npos, so the length overflows to a huge value and substr takes
    // the rest of the code.
    return code.substr(at, code.find("\r\n", at) - at);
}

// The line up to and with the apostrophe of its comment.
std::string BeforeComment(const std::string& line) { return line.substr(0, line.find('\'') + 1); }

// Text a literal cannot hold becomes a constant: a double quote, CR LF and typographic quotes. A
// lone LF or CR becomes 字符 (10) or 字符 (13). Each joint between a literal and a constant is written
// with typographic quotes around the plus, as in "a“+#引号+”b", so it straightens to straight quotes
// when copied. Backslashes stay as they are.
TEST(QuoteForDesktop, WritesLiteralRunsAndConstants) {
    const struct {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"", R"("")"},
        {"价格", R"("价格")"},
        {"a\"b", R"("a“+#引号+”b")"},
        {"\"", "#引号"},
        {"href=\"", R"("href=“+#引号)"},
        {"\">", R"(#引号+”>")"},
        {"\"\"", "#引号+#引号"},
        {"a\r\nb", R"("a“+#换行符+”b")"},
        {"\r\n", "#换行符"},
        {"“书名”", R"(#左引号+”书名“+#右引号)"},
        {"a\nb\r", R"("a“+字符 (10)+”b“+字符 (13))"},
        {"C:\\dir\\", R"("C:\dir\")"},
    };
    // The output is turned back into UTF-8 so it compares with the literal, and the failure
    // message names the input.
    for (const auto& c : cases) EXPECT_EQ(LocalToUtf8(QuoteForDesktop(L(c.text))), c.quoted) << c.text;
}

// Copied out of the viewer (typographic quotes straightened), the expression
// evaluates to the user's text again.
TEST(QuoteForDesktop, CopiedCodeHoldsTheText) {
    // Includes texts that look like the quoting itself, such as "+#引号+" and unbalanced typographic
    // quotes, which must stay plain text.
    for (const char* text : {"", "plain", "<a href=\"x\">", "\"\"\"", "“左”右”", "line1\r\nline2\r\n",
                             "\r\n\r\n", "lf\nonly", "cr\ronly", "反斜杠\\\"", "+#引号+"}) {
        // Straightening the typographic quotes does what the viewer's copy button does before the
        // code is read back.
        const Text copied = StraightenCodeQuotes(QuoteForDesktop(L(text)));
        EXPECT_EQ(readback::ReadDesktopExpression(copied), L(text)) << LocalToUtf8(copied);
    }
}

TEST(DesktopExtractionTemplates, SingleWithoutStamps) {
    EXPECT_EQ(Single(Keywords("<b>", "</b>")), Crlf(R"x(.版本 2

.子程序 Tavrin_取单个中间文本, 文本型, , 本子程序采用【Tavrin编程助手】生成。成功返回取出的文本，失败返回空。
.参数 源文本, 文本型, , 欲取的全部文本
.局部变量 中间文本, 文本型

中间文本 ＝ 文本_取出中间文本 (源文本, "<b>", "</b>", , 假)'此类为示例模块里面的命令，示例模块下载地址：https://module.example/dl
返回 (中间文本))x"));
}

// A keyword ending or starting with a quote ends or starts its argument with #引号. Stamps are
// joined with ＋ around the call.
TEST(DesktopExtractionTemplates, SingleWithStampsAndQuotesInKeywords) {
    const std::string code = Single(Keywords("<a href=\"", "\">", "[", "]"));
    EXPECT_EQ(
        LineStarting(code, "中间文本 ＝"),
        R"x(中间文本 ＝ "[" ＋ 文本_取出中间文本 (源文本, "<a href=“+#引号, #引号+”>", , 假) ＋ "]"'此类为示例模块里面的命令，示例模块下载地址：https://module.example/dl)x");
    // Only one stamp: only its joint is written.
    EXPECT_EQ(BeforeComment(LineStarting(Single(Keywords("<b>", "</b>", "", "]")), "中间文本 ＝")),
              R"x(中间文本 ＝ 文本_取出中间文本 (源文本, "<b>", "</b>", , 假) ＋ "]"')x");
}

TEST(DesktopExtractionTemplates, MultipleWithoutStamps) {
    EXPECT_EQ(Multiple(Keywords("<td>", "</td>")), Crlf(R"x(.版本 2
.支持库 spec

.子程序 Tavrin_取多个中间文本, 整数型, , 本子程序采用【Tavrin编程助手】生成。成功返回取出数量，失败返回0。
.参数 源文本, 文本型, , 欲取的全部文本
.局部变量 局_中间文本, 文本型, , "0", 数组
.局部变量 局_取出数量, 整数型
.局部变量 局_计次, 整数型
.局部变量 局_文本, 文本型

文本_取中间_批量_正则方式 (源文本, "<td>", "</td>", 局_中间文本, 真, , , )'此类为示例模块里面的命令，示例模块下载地址：https://module.example/dl
局_取出数量 ＝ 取数组成员数 (局_中间文本)
.如果真 (局_取出数量 ＝ 0)
    返回 (0)
.如果真结束
.计次循环首 (局_取出数量, 局_计次)
    局_文本 ＝ 局_中间文本 [局_计次]  ' 这是获取的中间文本！
    调试输出 (局_文本)
.计次循环尾 ()
返回 (局_取出数量))x"));
}

// In this routine the stamps fill the last two argument slots. A stamp that is only a double quote
// is written as the bare constant #引号.
TEST(DesktopExtractionTemplates, MultipleWithStamps) {
    EXPECT_EQ(
        LineStarting(Multiple(Keywords("<td>", "</td>", "【", "\"")), "文本_取中间_批量_正则方式"),
        R"x(文本_取中间_批量_正则方式 (源文本, "<td>", "</td>", 局_中间文本, 真, , "【", #引号)'此类为示例模块里面的命令，示例模块下载地址：https://module.example/dl)x");
}

// The routine is filled in one pass over its own text: a placeholder word
// typed by the user is a value like any other.
TEST(DesktopTemplates, PlaceholderWordsInValuesStayAsTyped) {
    // Each value here is the placeholder name of another field. The expected line shows them
    // unchanged, so no value is substituted a second time.
    EXPECT_EQ(
        BeforeComment(LineStarting(Single(Keywords("Tavrin_后文本", "Tavrin_前戳文本", "Tavrin_后戳文本")),
                                   "中间文本 ＝")),
        R"x(中间文本 ＝ "Tavrin_后戳文本" ＋ 文本_取出中间文本 (源文本, "Tavrin_后文本", "Tavrin_前戳文本", , 假)')x");
    EXPECT_EQ(LineStarting(Split("Tavrin_分割符"), "局_分割文本 ＝"),
              R"x(局_分割文本 ＝ 分割文本 (源文本, "Tavrin_分割符", ))x");
    // The expression and the single title are again placeholder-like words, and they must come out
    // verbatim in the create call and the output line.
    const std::string code = Regex("Tavrin_子变量|Tavrin_输出文本", {"子文本1"});
    EXPECT_EQ(LineStarting(code, ".如果真 (局_正则.创建"),
              R"x(.如果真 (局_正则.创建 ("Tavrin_子变量|Tavrin_输出文本", 源文本, 假, 假, 真,真) ＝ 假))x");
    EXPECT_EQ(LineStarting(code, "    输出调试文本"), "    输出调试文本 (子文本1)");
}

// The separator is typed as backslash-n, and the routine gets #换行符 because the tester reads it as
// a line break.
TEST(DesktopSplitTemplate, WholeRoutineForALineBreak) {
    EXPECT_EQ(Split("\\n"), Crlf(R"x(.版本 2
.支持库 spec

.子程序 Tavrin_分割文本, 整数型, , 本子程序采用【Tavrin编程助手】生成。成功返回分割数量，失败返回0。
.参数 源文本, 文本型, , 欲分割的文本
.局部变量 局_分割文本, 文本型, , "0"
.局部变量 局_分割数量, 整数型
.局部变量 局_计次, 整数型
.局部变量 局_文本, 文本型

局_分割文本 ＝ 分割文本 (源文本, #换行符, )
局_分割数量 ＝ 取数组成员数 (局_分割文本)
.如果真 (局_分割数量 ＝ 0)
    返回 (0)
.如果真结束
.计次循环首 (局_分割数量, 局_计次)
    局_文本 ＝ 局_分割文本 [局_计次]  ' 这是分割出来的文本
    调试输出 (局_文本)
.计次循环尾 ()
返回 (局_分割数量))x"));
}

// The routine splits where the tester split.
TEST(DesktopSplitTemplate, SeparatorAsTheTesterUsesIt) {
    // Only the \n escape is turned into a line break. For example, "\\t" stays the two characters
    // \t inside a literal, and an empty separator gives "".
    const struct {
        const char* typed;
        const char* argument;
    } cases[] = {
        {",", R"x(",")x"},
        {"", R"x("")x"},
        {"\\n\\n", "#换行符+#换行符"},
        {"end\\nstart", R"x("end“+#换行符+”start")x"},
        {"\"|\"", R"x(#引号+”|“+#引号)x"},
        {"\\t", R"x("\t")x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineStarting(Split(c.typed), "局_分割文本 ＝"),
                  std::string("局_分割文本 ＝ 分割文本 (源文本, ") + c.argument + ", )")
            << c.typed;
}

// The unbalanced closing parenthesis shows that the expression is passed on whole. The two
// assignment lines are added as plain strings: the first is indented and the second is not, and
// each ends with a space before CR LF.
TEST(DesktopRegexTemplate, TwoGroupsKeepTheExpressionWhole) {
    const std::string expected = Crlf(R"x(.版本 2

.子程序 正则_匹配批量, 整数型, , 本子程序采用【Tavrin编程助手】生成。成功返回匹配的数量，失败返回0。
.参数 源文本, 文本型, , 欲被匹配的文本
.局部变量 局_正则, 正则表达式类, , , 此类为示例模块里面的正则类，示例模块下载地址：https://module.example/dl
.局部变量 局_匹配数, 整数型
.局部变量 局_计次, 整数型
.局部变量 子文本1, 文本型
.局部变量 子文本2, 文本型


.如果真 (局_正则.创建 ("(\d+)-(\d+),)", 源文本, 假, 假, 真,真) ＝ 假)
    信息框 (“正则创建失败，请检查正则表达式语句是否有误！”, #错误图标, )
    返回 (0)
.如果真结束
局_匹配数 ＝ 局_正则.取匹配数量 ()
.如果真 (局_匹配数 ＝ 0)
    信息框 (“匹配失败，请检检查正则语句是否有误，数量：0”, #错误图标, )
    返回 (0)
.如果真结束
.计次循环首 (局_匹配数, 局_计次)
)x") + "    子文本1 =  局_正则.取子匹配文本 (局_计次, 1) \r\n" +
                                 "子文本2 =  局_正则.取子匹配文本 (局_计次, 2) \r\n" + Crlf(R"x(
    输出调试文本 (子文本1,子文本2)
.计次循环尾 ()
返回 (局_匹配数))x");
    // In C++, "\\d" is the two characters \d, which is what the golden create call holds.
    EXPECT_EQ(Regex("(\\d+)-(\\d+),)", {"子文本1", "子文本2"}), expected);
}

// An expression made of quotes and a bracket class, split into literal runs and #引号 constants.
// With no groups the loop body is an indented empty line and an empty output call.
TEST(DesktopRegexTemplate, NoGroups) {
    const std::string code = Regex("\"[^\"]*\"", {});
    const std::string expected = Crlf(R"x(.局部变量 局_计次, 整数型


.如果真 (局_正则.创建 (#引号+”[^“+#引号+”]*“+#引号, 源文本, 假, 假, 真,真) ＝ 假))x");
    // Searched rather than compared whole, so only the part that depends on the group count is
    // pinned. A failure prints the whole routine.
    EXPECT_NE(code.find(expected), std::string::npos) << code;
    EXPECT_NE(code.find(Crlf(".计次循环首 (局_匹配数, 局_计次)\n    \n    输出调试文本 ()\n.计次循环尾 ()")),
              std::string::npos)
        << code;
}

// A column title that cannot name a variable, or names one already taken
// (the routine's own name and the commands and methods it calls too), is
// written as the group's default name.
TEST(DesktopRegexTemplate, GroupTitlesThatCannotBeNamesGetTheDefault) {
    // Position i keeps its title if that title is a valid, unused name, and otherwise gets 子文本
    // followed by i+1. For example, the second 价格 becomes 子文本7, 9lives becomes 子文本6, and 局_计次
    // becomes 子文本8 because the routine declares it.
    const std::vector<std::string> titles{"价格",   "a b",          "x,y",          "\"q\"",
                                          "",       "9lives",       "价格",         "局_计次",
                                          "name_2", "全角（）",     "子文本1",      "正则_匹配批量",
                                          "信息框", "输出调试文本", "取子匹配文本", "计次循环首"};
    const std::vector<std::string> names{
        "价格",   "子文本2",  "子文本3", "子文本4",  "子文本5",  "子文本6",  "子文本7",  "子文本8",
        "name_2", "子文本10", "子文本1", "子文本12", "子文本13", "子文本14", "子文本15", "子文本16"};
    // The expression has one group, but sixteen titles make sixteen group variables because the
    // count follows the titles.
    const std::string code = Regex("(a)", titles);
    std::string outputs;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each name is declared as text and assigned from its 1-based submatch index, written with
        // the double space the generator emits.
        EXPECT_NE(code.find("\r\n.局部变量 " + names[i] + ", 文本型\r\n"), std::string::npos) << names[i];
        EXPECT_NE(
            code.find(names[i] + " =  局_正则.取子匹配文本 (局_计次, " + std::to_string(i + 1) + ") \r\n"),
            std::string::npos)
            << names[i];
        // Output arguments are joined by commas with no spaces.
        outputs += (i ? "," : "") + names[i];
    }
    EXPECT_EQ(LineStarting(code, "    输出调试文本"), "    输出调试文本 (" + outputs + ")");
}

// The routine's expression means what the tester read: \\Q and \\E are the
// letters there, which the desktop's engines must not take for quoting.
TEST(DesktopRegexTemplate, ExpressionMeansWhatTheTesterRead) {
    const auto regex = [](const Text& value) {
        RegexCodeInputs inputs;
        inputs.expression = value;
        RecordingCodeSink sink;
        GenerateRegexCodeDesktop(sink, inputs, kModule);
        return readback::CopiedCode(sink);
    };
    // The tester reads \Q and \E as the plain letters Q and E. In the second case the escaped
    // backslash stays escaped, and only \E loses its backslash.
    const std::pair<const char*, const char*> cases[] = {
        {"(a)\\Q“\\E(b)", "(a)Q“E(b)"},
        {"\\\\Q[\\E]", "\\\\Q[E]"},
    };
    for (const auto& [typed, meant] : cases)
        EXPECT_EQ(readback::CheckDesktopField(regex, L(typed), L(meant)), "") << typed;
}

// The sink already holds earlier text, but afterwards there is exactly one white segment starting
// with the version line, so the generator replaces the content rather than appending.
TEST(DesktopTemplates, ReplaceTheViewerContentInWhite) {
    RecordingCodeSink sink;
    sink.Append("earlier code", CodeColour::kKeyword);
    GenerateSplitCodeDesktop(sink, ",");
    ASSERT_EQ(sink.Segments().size(), 1u);
    EXPECT_EQ(sink.Segments()[0].colour, 0xFFFFFF);
    EXPECT_EQ(LocalToUtf8(sink.Segments()[0].text).rfind(".版本 2\r\n", 0), 0u);
}

// A default name skips any name already used by a title anywhere in the list. In the third case "a
// b" cannot take 子文本1, because a later title uses it, so it gets 子文本2. 局_正则 is taken by the
// routine, so it falls back to 子文本3.
TEST(DesktopRegexTemplate, EveryDeclaredNameIsUnique) {
    const struct {
        std::vector<std::string> titles;
        std::vector<std::string> names;
    } cases[] = {
        {{"子文本2", "a b"}, {"子文本2", "子文本3"}},
        {{"子文本2", "子文本2"}, {"子文本2", "子文本3"}},
        {{"a b", "子文本1", "局_正则"}, {"子文本2", "子文本1", "子文本3"}},
    };
    for (const auto& c : cases) {
        const std::string code = Regex("(a)(b)", c.titles);
        std::string declarations;
        for (const std::string& name : c.names) declarations += "\r\n.局部变量 " + name + ", 文本型";
        // The group declarations follow 局_计次 directly, in title order, and end with a blank line.
        EXPECT_NE(code.find(".局部变量 局_计次, 整数型" + declarations + "\r\n\r\n"), std::string::npos)
            << c.titles[0];
    }
}

// Without module settings the comment names what the routine needs.
TEST(DesktopTemplates, EmptyModuleSettingsNameWhatTheRoutineNeeds) {
    // Runs one generator with the given module settings and returns its UTF-8 code.
    const auto code = [](const DesktopModule& module, auto generate) {
        RecordingCodeSink sink;
        generate(sink, module);
        return Utf8Code(sink);
    };
    const auto single = [](CodeSink& sink, const DesktopModule& module) {
        GenerateExtractionTemplateSingle(sink, Keywords("a", "b"), module);
    };
    const auto multiple = [](CodeSink& sink, const DesktopModule& module) {
        GenerateExtractionTemplateMultiple(sink, Keywords("a", "b"), module);
    };
    const auto regex = [](CodeSink& sink, const DesktopModule& module) {
        GenerateRegexCodeDesktop(sink, RegexCodeInputs{}, module);
    };
    // With no module name, the trailing comment lists the commands the routine calls instead of
    // naming a module.
    EXPECT_NE(code({}, single).find(", , 假)'需要支持这些命令的模块：文本_取出中间文本\r\n"),
              std::string::npos);
    EXPECT_NE(code({}, multiple).find(", , )'需要支持这些命令的模块：文本_取中间_批量_正则方式\r\n"),
              std::string::npos);
    EXPECT_NE(code({}, regex).find(".局部变量 局_正则, 正则表达式类, , , 需要支持正则表达式类的模块\r\n"),
              std::string::npos);
    // A name without a download address leaves the address part out.
    const DesktopModule named{L("示例模块"), ""};
    // With a name but no address, the comment stops after the name with no download text.
    EXPECT_NE(code(named, single).find(", , 假)'此类为示例模块里面的命令\r\n"), std::string::npos);
    EXPECT_NE(code(named, regex).find(", , , 此类为示例模块里面的正则类\r\n"), std::string::npos);
}

// Every hostile text in every field of the four routines reads back exactly
// from the copied code: the language has a constant for each character its
// literals cannot hold.
TEST(DesktopTemplates, EveryFieldReadsBackAsTyped) {
    using Generate = std::function<Text(const Text&)>;
    // Starts from inputs with both stamps set, so every field is written, then replaces only the
    // field under test with the hostile value.
    const auto extraction = [](bool single, std::function<void(ExtractionCodeInputs&, const Text&)> set) {
        return [single, set](const Text& value) {
            ExtractionCodeInputs inputs = Keywords("<b>", "</b>", "[", "]");
            set(inputs, value);
            RecordingCodeSink sink;
            single ? GenerateExtractionTemplateSingle(sink, inputs, kModule)
                   : GenerateExtractionTemplateMultiple(sink, inputs, kModule);
            return readback::CopiedCode(sink);
        };
    };
    const auto front = [](ExtractionCodeInputs& in, const Text& v) { in.frontKeyword = v; };
    const auto back = [](ExtractionCodeInputs& in, const Text& v) { in.backKeyword = v; };
    const auto frontStamp = [](ExtractionCodeInputs& in, const Text& v) { in.stamps.front = v; };
    const auto backStamp = [](ExtractionCodeInputs& in, const Text& v) { in.stamps.back = v; };
    const Generate split = [](const Text& value) {
        RecordingCodeSink sink;
        GenerateSplitCodeDesktop(sink, value);
        return readback::CopiedCode(sink);
    };
    const Generate regex = [](const Text& value) {
        RegexCodeInputs inputs;
        inputs.expression = value;
        RecordingCodeSink sink;
        GenerateRegexCodeDesktop(sink, inputs, kModule);
        return readback::CopiedCode(sink);
    };
    struct Case {
        const char* name;
        Generate generate;
        bool stamp;  // an empty stamp is left out
    };
    const Case cases[] = {
        {"single front keyword", extraction(true, front), false},
        {"single back keyword", extraction(true, back), false},
        {"single front stamp", extraction(true, frontStamp), true},
        {"single back stamp", extraction(true, backStamp), true},
        {"multiple front keyword", extraction(false, front), false},
        {"multiple back keyword", extraction(false, back), false},
        {"multiple front stamp", extraction(false, frontStamp), true},
        {"multiple back stamp", extraction(false, backStamp), true},
        {"split separator", split, false},
        {"regex expression", regex, false},
    };
    for (const Case& c : cases) {
        for (const readback::HostileText& hostile : readback::HostileTexts()) {
            // An empty stamp writes nothing, so an empty text has nothing to read back in a stamp
            // field.
            if (c.stamp && hostile.text.empty()) continue;
            SCOPED_TRACE(std::string(c.name) + ", " + hostile.name);
            // The split routine splits where the tester does: a typed "\n" is a line break.
            const bool separator = std::string_view(c.name) == "split separator";
            const Text expected = separator ? SplitSeparator(hostile.text) : hostile.text;
            EXPECT_EQ(readback::CheckDesktopField(c.generate, hostile.text, expected), "");
        }
    }
}

}  // namespace
}  // namespace tvr
