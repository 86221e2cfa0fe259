/*
 * Tests three code generators against golden texts: a procedure, a thread call with its event, and
 * an extension event. Other tests check the colour each written piece carries in the sink. For
 * expression, address and encoding, anything typed must either read back exactly from the copied
 * code or be refused by name. The copied expression is also run through the app's RegexMatcher and
 * through PCRE2 set up as the targets read patterns, to show it matches what the tester matched.
 * Further tests check how group titles become unique variable names.
 */
#include <gtest/gtest.h>

// PCRE2 needs the code unit width before its header; 8 selects the byte-oriented API that
// TargetMatches uses on UTF-8 text.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CodeReadBack.h"
#include "GoldenCode.h"
#include "services/LocalCharset.h"
#include "services/RecordingCodeSink.h"
#include "services/RegexMatcher.h"
#include "support/LocalText.h"
#include "workbench/codegen/RegexCodeGenerator.h"

namespace tvr {
namespace {

namespace C = CodeColour;

// The colour of the first piece that is exactly `piece` (UTF-8), or -1.
std::int32_t ColourOf(const RecordingCodeSink& sink, std::string_view piece) {
    // Only the first segment with that exact text counts, and segment texts carry their own
    // leading spaces and line ends.
    for (const CodeSegment& segment : sink.Segments())
        if (segment.text == L(piece)) return segment.colour;
    return -1;
}

// Case sensitive and not multi-line, giving 真,假 in 创建表达式. groupNumber turns up in the first line's
// comment as 123456.
RegexCodeInputs TwoGroupInputs() {
    RegexCodeInputs inputs;
    inputs.expression = L("<a href=\"(.*?)\">(\\d+)</a>");
    inputs.groupCount = 2;
    inputs.groupTitles = {L("子文本1"), L("子文本2")};
    inputs.caseSensitive = true;
    inputs.multiLine = false;
    inputs.address = "http://example.com/list?page=1";
    inputs.encoding = "UTF-8";
    inputs.groupNumber = "123456";
    return inputs;
}

// An empty cipher selects the literal form. kEncrypted's ciphertext and key are written verbatim
// into RC4解密, whatever expression the inputs hold.
const ExpressionCipher kLiteral{};
const ExpressionCipher kEncrypted{"BBF316E8D940AF0AD3", "Key"};

// Group variables are declared with two spaces before 为. Quotes and backslashes in the expression
// gain a backslash inside the curly-quoted literal.
TEST(RegexCodeGenerator, ProcedureFetchingAPageWithTwoGroups) {
    RecordingCodeSink sink;
    GenerateRegexCodeAndroid(sink, TwoGroupInputs(), kLiteral, L("正则网页数据"), RegexTextSource::Web);
    EXPECT_EQ(Utf8Code(sink), Crlf(R"(过程 正则网页数据()'有好的建议欢迎加群123456进行交流~
    变量 返回文本 为 文本型
    变量 表达式 为 文本型
    变量 子文本1  为 文本型
    变量 子文本2  为 文本型
    变量 索引 为 整数型 = 0'它=项目索引~在循环中使用索引记得在置项目代码下面加上 索引=索引+1,不然索引不会变！（可以删掉不用）
    返回文本 = 取网页源码2(“http://example.com/list?page=1”,“UTF-8”,5000)
    表达式 = “<a href=\"(.*?)\">(\\d+)</a>”
    创建表达式(表达式,真,假)'↑请注意,表达式中不要有{}这俩符合,否则匹配的时候app会崩溃,如果你有好的解决方法请联系作者！谢谢！~
    开始匹配(返回文本)
    判断循环首 匹配下一个()'下面子文本是匹配结果,请把子文本赋值到相应组件里~
        子文本1 = 取子匹配文本(1)
        子文本2 = 取子匹配文本(2)
    判断循环尾
结束 过程
)"));
}

// Case insensitive and multi-line give 假,真, and with no groups the loop body is empty. The
// resource read always names GBK, even though the inputs say UTF-8.
TEST(RegexCodeGenerator, ProcedureReadingAResourceWithTheEncryptedExpression) {
    RegexCodeInputs inputs = TwoGroupInputs();
    inputs.groupCount = 0;
    inputs.groupTitles.clear();
    inputs.caseSensitive = false;
    inputs.multiLine = true;
    RecordingCodeSink sink;
    GenerateRegexCodeAndroid(sink, inputs, kEncrypted, L("取数据"), RegexTextSource::LocalResource);
    EXPECT_EQ(Utf8Code(sink), Crlf(R"(过程 取数据()'有好的建议欢迎加群123456进行交流~
    变量 返回文本 为 文本型
    变量 表达式 为 文本型
    变量 索引 为 整数型 = 0'它=项目索引~在循环中使用索引记得在置项目代码下面加上 索引=索引+1,不然索引不会变！（可以删掉不用）
    返回文本 = 读入资源文件(“”,“GBK”)'←请添加资源文件名~
    表达式 = RC4解密("BBF316E8D940AF0AD3","Key")
    创建表达式(表达式,假,真)'↑请注意,表达式中不要有{}这俩符合,否则匹配的时候app会崩溃,如果你有好的解决方法请联系作者！谢谢！~
    开始匹配(返回文本)
    判断循环首 匹配下一个()'下面子文本是匹配结果,请把子文本赋值到相应组件里~
    判断循环尾
结束 过程
)"));
}

// The first thread writes a call line, then an event that matches against its 源码 parameter, so no
// 返回文本 variable is declared.
TEST(RegexCodeGenerator, ThreadCallAndEventWithRenamedGroups) {
    RegexCodeInputs inputs = TwoGroupInputs();
    inputs.groupTitles = {L("链接"), L("编号")};
    inputs.encoding = "GBK";
    RecordingCodeSink sink;
    GenerateRegexCodeAndroidAsync(sink, inputs, kLiteral, RegexFetchThread::First);
    EXPECT_EQ(
        Utf8Code(sink),
        Crlf(R"(多线程1.开始取网页源码(“http://example.com/list?page=1”,“GBK”)'←请把它剪切到相应的组件中~
事件 多线程1.取网页源码完毕(源码 为 文本型)'有好的建议欢迎加群123456进行交流~
    变量 表达式 为 文本型
    变量 链接  为 文本型
    变量 编号  为 文本型
    变量 索引 为 整数型 = 0'它=项目索引~在循环中使用索引记得在置项目代码下面加上 索引=索引+1,不然索引不会变！（可以删掉不用）
    表达式 = “<a href=\"(.*?)\">(\\d+)</a>”
    创建表达式(表达式,真,假)'↑请注意,表达式中不要有{}这俩符合,否则匹配的时候app会崩溃,如果你有好的解决方法请联系作者！谢谢！~
    开始匹配(源码)
    判断循环首 匹配下一个()'下面子文本是匹配结果,请把子文本赋值到相应组件里~
        链接 = 取子匹配文本(1)
        编号 = 取子匹配文本(2)
    判断循环尾
结束 事件
)"));
}

// The second thread differs only in the 2 suffix on both the call and the event name.
TEST(RegexCodeGenerator, SecondThreadCallWithTheEncryptedExpression) {
    RegexCodeInputs inputs = TwoGroupInputs();
    inputs.groupCount = 0;
    RecordingCodeSink sink;
    GenerateRegexCodeAndroidAsync(sink, inputs, kEncrypted, RegexFetchThread::Second);
    EXPECT_EQ(
        Utf8Code(sink),
        Crlf(R"(多线程1.开始取网页源码2(“http://example.com/list?page=1”,“UTF-8”)'←请把它剪切到相应的组件中~
事件 多线程1.取网页源码2完毕(源码 为 文本型)'有好的建议欢迎加群123456进行交流~
    变量 表达式 为 文本型
    变量 索引 为 整数型 = 0'它=项目索引~在循环中使用索引记得在置项目代码下面加上 索引=索引+1,不然索引不会变！（可以删掉不用）
    表达式 = RC4解密("BBF316E8D940AF0AD3","Key")
    创建表达式(表达式,真,假)'↑请注意,表达式中不要有{}这俩符合,否则匹配的时候app会崩溃,如果你有好的解决方法请联系作者！谢谢！~
    开始匹配(源码)
    判断循环首 匹配下一个()'下面子文本是匹配结果,请把子文本赋值到相应组件里~
    判断循环尾
结束 事件
)"));
}

// The extension form uses straight quotes for the expression, one space before 为, and a counter i
// that walks the matches.
TEST(RegexCodeGenerator, ExtensionFetchAndEventWithRenamedGroups) {
    RegexCodeInputs inputs = TwoGroupInputs();
    inputs.groupTitles = {L("链接"), L("编号")};
    RecordingCodeSink sink;
    GenerateRegexCodeExtension(sink, inputs);
    // No line end after the last line.
    EXPECT_EQ(
        Utf8Code(sink),
        Crlf(R"(    Ozmet1.网络_取网页源码(“http://example.com/list?page=1”)'请把这段代码剪切到相应的组件中~
事件 Ozmet1.取网页源码完毕(结果 为 逻辑型,返回信息 为 文本型)'←这个组件在扩展库里→扩展库→Ozmet
    '↓还要添加一个组件→扩展库→正则
    正则1.创建正则(返回信息,"<a href=\"(.*?)\">(\\d+)</a>")
    变量 链接 为 文本型
    变量 编号 为 文本型
    变量 i  为 整数型
    判断循环首 正则1.取匹配数量()>i
        链接 = 正则1.取子匹配文本(i,1)
        编号 = 正则1.取子匹配文本(i,2)
        i = i + 1
    判断循环尾
结束 事件)"));
}

// A single quote gains a backslash inside the straight-quoted literal.
TEST(RegexCodeGenerator, ExtensionWithoutGroupsOnlyCountsUp) {
    RegexCodeInputs inputs = TwoGroupInputs();
    inputs.groupCount = 0;
    inputs.expression = "a'b";
    RecordingCodeSink sink;
    GenerateRegexCodeExtension(sink, inputs);
    EXPECT_EQ(
        Utf8Code(sink),
        Crlf(R"(    Ozmet1.网络_取网页源码(“http://example.com/list?page=1”)'请把这段代码剪切到相应的组件中~
事件 Ozmet1.取网页源码完毕(结果 为 逻辑型,返回信息 为 文本型)'←这个组件在扩展库里→扩展库→Ozmet
    '↓还要添加一个组件→扩展库→正则
    正则1.创建正则(返回信息,"a\'b")
    变量 i  为 整数型
    判断循环首 正则1.取匹配数量()>i
        i = i + 1
    判断循环尾
结束 事件)"));
}

TEST(RegexCodeGenerator, ValuesInsideLiteralsCannotEndThem) {
    RegexCodeInputs inputs = TwoGroupInputs();
    inputs.groupCount = 0;
    inputs.address = L("http://x/s?q=\"a\"&p=C:\\“");
    const std::string escaped = "“http://x/s?q=\\\"a\\\"&p=C:\\\\\\\"”";
    RecordingCodeSink a;
    RecordingCodeSink b;
    RecordingCodeSink c;
    GenerateRegexCodeAndroid(a, inputs, {"00", L("p\"w\\")}, "p", RegexTextSource::Web);
    GenerateRegexCodeAndroidAsync(b, inputs, kLiteral, RegexFetchThread::First);
    GenerateRegexCodeExtension(c, inputs);
    for (const RecordingCodeSink* sink : {&a, &b, &c}) EXPECT_EQ(ColourOf(*sink, escaped), C::kLiteral);
    EXPECT_EQ(ColourOf(a, "\"p\\\"w\\\\\""), C::kLiteral);
}

// Numeric arguments such as 5000 and group indices carry the punctuation colour, while the 0 that
// starts 索引 carries the identifier colour.
TEST(RegexCodeGenerator, PiecesCarryTheColourOfTheirKind) {
    RecordingCodeSink a;
    GenerateRegexCodeAndroid(a, TwoGroupInputs(), kEncrypted, "p", RegexTextSource::Web);
    const std::pair<const char*, std::int32_t> android[] = {
        {"过程", C::kKeyword},
        {"    变量", C::kKeyword},
        {"文本型", C::kKeyword},
        {" 子文本1  ", C::kIdentifier},
        {"0", C::kIdentifier},
        {"    返回文本", C::kIdentifier},
        {" = ", C::kPunctuation},
        {"取网页源码2", C::kCommand},
        {"“http://example.com/list?page=1”", C::kLiteral},
        {"“UTF-8”", C::kLiteral},
        {"5000", C::kPunctuation},
        {"RC4解密", C::kCommand},
        {"\"BBF316E8D940AF0AD3\"", C::kLiteral},
        {"    创建表达式", C::kCommand},
        {"真", C::kKeyword},
        {"假", C::kKeyword},
        {"    开始匹配", C::kCommand},
        {"    判断循环首", C::kKeyword},
        {" 匹配下一个", C::kCommand},
        {"'下面子文本是匹配结果,请把子文本赋值到相应组件里~\r\n", C::kComment},
        {"        子文本2", C::kIdentifier},
        {"取子匹配文本", C::kCommand},
        {"2", C::kPunctuation},
        {"    判断循环尾\r\n", C::kKeyword},
        {"结束 过程\r\n", C::kKeyword},
    };
    for (const auto& [piece, colour] : android) EXPECT_EQ(ColourOf(a, piece), colour) << piece;

    RecordingCodeSink b;
    GenerateRegexCodeAndroidAsync(b, TwoGroupInputs(), kLiteral, RegexFetchThread::Second);
    EXPECT_EQ(ColourOf(b, "多线程1.开始取网页源码2"), C::kCommand);
    EXPECT_EQ(ColourOf(b, "事件"), C::kKeyword);
    EXPECT_EQ(ColourOf(b, " 多线程1.取网页源码2完毕"), C::kIdentifier);
    EXPECT_EQ(ColourOf(b, "“"), C::kLiteral);
    EXPECT_EQ(ColourOf(b, "'←请把它剪切到相应的组件中~\r\n"), C::kComment);

    RecordingCodeSink c;
    GenerateRegexCodeExtension(c, TwoGroupInputs());
    const std::pair<const char*, std::int32_t> extension[] = {
        {"    Ozmet1.网络_取网页源码", C::kIdentifier},
        {" Ozmet1.取网页源码完毕", C::kIdentifier},
        {" 为 逻辑型", C::kKeyword},
        {"    '↓还要添加一个组件→扩展库→正则\r\n", C::kComment},
        {"    正则1.创建正则", C::kIdentifier},
        {"\"<a href=\\\"(.*?)\\\">(\\\\d+)</a>\"", C::kLiteral},
        {" 正则1.取匹配数量", C::kIdentifier},
        {">", C::kPunctuation},
        {"正则1.取子匹配文本", C::kIdentifier},
        {"1", C::kPunctuation},
        {" + ", C::kPunctuation},
        {"结束 事件", C::kKeyword},
    };
    for (const auto& [piece, colour] : extension) EXPECT_EQ(ColourOf(c, piece), colour) << piece;
}

// A group beyond the listed titles falls back to 子文本 with its 1-based number.
TEST(RegexCodeGenerator, MissingColumnTitlesFallBackToTheListsOwn) {
    RegexCodeInputs inputs;
    inputs.groupCount = 3;
    inputs.groupTitles = {L("名称")};
    EXPECT_EQ(RegexGroupTitle(inputs, 1), L("名称"));
    EXPECT_EQ(RegexGroupTitle(inputs, 3), L("子文本3"));
}

// Every hostile text in every field of the three shapes: the copied code
// reads it back exactly (the expression with its typographic quotes as
// regex escapes), or the code is refused, naming the field.
TEST(RegexCodeGenerator, EveryFieldReadsBackAsTyped) {
    using Field = readback::E4aField<RegexCodeInputs>;
    // The expression is expected back as ExpressionForCodeLiteral turns the typed text, not as
    // typed, and is written even when empty.
    const Field expression{"正则表达式", [](RegexCodeInputs& in, const Text& v) { in.expression = v; },
                           readback::WhenEmpty::Written,
                           [](const Text& typed) { return ExpressionForCodeLiteral(typed); }};
    // Address and encoding must read back exactly as typed.
    const Field address{"网页地址", [](RegexCodeInputs& in, const Text& v) { in.address = v; }};
    const Field encoding{"网页编码", [](RegexCodeInputs& in, const Text& v) { in.encoding = v; }};
    // The same refusal rule is used for all three shapes.
    const auto refuse = [](const RegexCodeInputs& in) { return RefuseRegexCode(in, true); };
    readback::ExpectFieldsReadBack<RegexCodeInputs>(
        "procedure", {expression, address, encoding}, TwoGroupInputs, refuse,
        [](CodeSink& sink, const RegexCodeInputs& in) {
            GenerateRegexCodeAndroid(sink, in, kLiteral, L("正则网页数据"), RegexTextSource::Web);
        });
    readback::ExpectFieldsReadBack<RegexCodeInputs>("thread", {expression, address, encoding}, TwoGroupInputs,
                                                    refuse, [](CodeSink& sink, const RegexCodeInputs& in) {
                                                        GenerateRegexCodeAndroidAsync(
                                                            sink, in, kLiteral, RegexFetchThread::Second);
                                                    });
    // The extension shape writes no encoding, so only expression and address are checked for it.
    readback::ExpectFieldsReadBack<RegexCodeInputs>("extension", {expression, address}, TwoGroupInputs,
                                                    refuse, GenerateRegexCodeExtension);
}

// The expression read back from the copied code matches what the tested
// expression matched, typographic quotes included.
TEST(RegexCodeGenerator, CopiedExpressionMatchesWhatTheTesterMatched) {
    // The subject holds curly quotes inside brackets, after a backslash, and after a CJK
    // character, so each pattern below has something to match.
    const Text subject = L("标题：“甲”，[“乙”] \\“丙” 誠“丁”");
    const char* const expressions[] = {
        "标题：“(.*?)”", "[“”]", "\\“(.*?)\\”", "\\\\“", "[^“”]+", "誠“(.)”", "\\u201C", "a|“",
    };
    for (const char* utf8 : expressions) {
        SCOPED_TRACE(utf8);
        RegexCodeInputs inputs = TwoGroupInputs();
        inputs.expression = L(utf8);
        RecordingCodeSink sink;
        GenerateRegexCodeAndroid(sink, inputs, kLiteral, "p", RegexTextSource::Web);
        const std::optional<std::vector<Text>> literals =
            readback::ReadE4aLiterals(readback::CopiedCode(sink));
        ASSERT_TRUE(literals);
        ASSERT_EQ(literals->size(), 3u);  // address, encoding, expression
        const Text& copied = (*literals)[2];
        // No curly quote survives in the copied literal; each one is written as an escape.
        EXPECT_EQ(copied.find(L("“")), Text::npos);
        RegexMatcher tested;
        RegexMatcher generated;
        ASSERT_TRUE(tested.Match(inputs.expression, subject, true, false, true));
        ASSERT_TRUE(generated.Match(copied, subject, true, false, true)) << readback::Shown(copied);
        // Same number of matches and the same text for each, so the escaping changed nothing about
        // what matches.
        ASSERT_EQ(generated.MatchCount(), tested.MatchCount());
        for (int i = 1; i <= tested.MatchCount(); ++i) EXPECT_EQ(generated.MatchText(i), tested.MatchText(i));
    }
}

// Every match of a pattern as the code's targets read it: \Q...\E quotes
// and \uXXXX is a character, which PCRE2 does the same way. Empty on a
// refused pattern.
std::optional<std::vector<std::string>> TargetMatches(const std::string& pattern,
                                                      const std::string& subject) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_ALT_BSUX, &error, &offset, nullptr);
    // A pattern PCRE2 refuses gives nullopt, which never equals the tester's list.
    if (!code) return std::nullopt;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    std::vector<std::string> matches;
    // `<=` lets an empty match at the very end of the subject be found.
    for (PCRE2_SIZE start = 0; start <= subject.size();) {
        if (pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start, 0, data,
                        nullptr) < 0)
            break;
        const PCRE2_SIZE* at = pcre2_get_ovector_pointer(data);
        matches.push_back(subject.substr(at[0], at[1] - at[0]));
        // After an empty match the search moves one byte on; otherwise the same empty match would
        // be found forever.
        start = at[1] > at[0] ? at[1] : at[1] + 1;
    }
    pcre2_match_data_free(data);
    pcre2_code_free(code);
    return matches;
}

// The tester reads \Q and \E as the letters; the code's targets would start
// and end a quoted run there. The copied code, run by a target, matches what
// the tester matched, typographic quotes and escapes around them included.
TEST(RegexCodeGenerator, CopiedCodeInATargetMatchesWhatTheTesterMatched) {
    struct Case {
        const char* expression;
        const char* subject;
        const char* written;  // the expression as the literal's body holds it, before escaping
    };
    const Case cases[] = {
        {"(a)\\Q“\\E(b)", "aQ“Eb a“b", "(a)Q\\u201CE(b)"},
        {"\\Q“\\E", "a“b Q“E", "Q\\u201CE"},
        {"\\Q“.”\\E", "“x” Q“.”E Q“x”E", "Q\\u201C.\\u201DE"},
        {"“\\Q“\\E”", "““” “Q“E”", "\\u201CQ\\u201CE\\u201D"},
        {"\\Q\\“\\E", "\\“ Q“E", "Q\\u201CE"},
        {"\\\\Q“", "\\Q“", "\\\\Q\\u201C"},
        {"\\\\\\Q“\\E", "\\“ \\Q“E", "\\\\Q\\u201CE"},
        {"[\\Q“\\E]+", "“a“ QE", "[Q\\u201CE]+"},
        {"\\Q\\E“", "“ QE“", "QE\\u201C"},
        {"\\Q\\u201C\\E", "\\u201C Q“E", "Q\\u201CE"},
        {"a\\cQ", "acQ a\x11", "a\\cQ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // The literal body is checked before the escaping for the code is applied.
        EXPECT_EQ(ExpressionForCodeLiteral(L(c.expression)), L(c.written));
        RegexCodeInputs inputs = TwoGroupInputs();
        inputs.expression = L(c.expression);
        RecordingCodeSink sink;
        GenerateRegexCodeAndroid(sink, inputs, kLiteral, "p", RegexTextSource::Web);
        const std::optional<std::vector<Text>> literals =
            readback::ReadE4aLiterals(readback::CopiedCode(sink));
        ASSERT_TRUE(literals);
        ASSERT_EQ(literals->size(), 3u);
        // The third literal is the expression, after the address and the encoding.
        const std::string copied = LocalToUtf8((*literals)[2]);
        RegexMatcher tester;
        ASSERT_TRUE(tester.Match(inputs.expression, L(c.subject), true, false, true));
        std::vector<std::string> tested;
        for (int i = 1; i <= tester.MatchCount(); ++i) tested.push_back(LocalToUtf8(tester.MatchText(i)));
        EXPECT_FALSE(tested.empty());
        // PCRE2 on the copied pattern must find the same whole matches, in the same order, as the
        // tester.
        EXPECT_EQ(TargetMatches(copied, c.subject), tested) << copied;
    }
}

// Titles that cannot be names become 子文本 with their position: a space, a quote, a leading digit,
// empty text, the keyword 如果, or a reserved name. If another title already holds that name, the
// next free number is taken instead: {"a b","子文本1"} gives 子文本2 for the first title.
TEST(RegexCodeGenerator, GroupVariableNamesAreUniqueIdentifiers) {
    struct Case {
        std::vector<const char*> titles;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {{"子文本2", "a b"}, {"子文本2", "子文本3"}},
        {{"子文本2", "子文本2"}, {"子文本2", "子文本3"}},
        {{"价格 元", "表达式", "x\"y", "名称"}, {"子文本1", "子文本2", "子文本3", "名称"}},
        {{"a b", "子文本1"}, {"子文本2", "子文本1"}},  // a title the user gave stays his
        {{"9号", "_x", "Name2", "如果", "返回文本"}, {"子文本1", "_x", "Name2", "子文本4", "子文本5"}},
        {{"", "“链接”", "链接"}, {"子文本1", "子文本2", "链接"}},
    };
    for (const Case& c : cases) {
        RegexCodeInputs inputs;
        inputs.groupCount = static_cast<int>(c.titles.size());
        for (const char* title : c.titles) inputs.groupTitles.push_back(L(title));
        std::vector<Text> want;
        for (const char* name : c.names) want.push_back(L(name));
        // The second argument lists names the generated code already declares; a title equal to
        // one of them is renamed.
        EXPECT_EQ(RegexGroupVariableNames(inputs, {L("表达式"), L("返回文本")}), want) << c.titles[0];
    }
}

// On the two Android shapes 表达式 is reserved, so title 2 takes 子文本3, since 子文本2 is held by title 4,
// and x"y takes 子文本4. The extension reserves neither name, so 表达式 is kept and x"y takes 子文本3.
TEST(RegexCodeGenerator, EveryShapeDeclaresEachGroupNameOnce) {
    RegexCodeInputs inputs = TwoGroupInputs();
    inputs.groupCount = 4;
    inputs.groupTitles = {L("价格 元"), L("表达式"), L("x\"y"), L("子文本2")};
    RecordingCodeSink a;
    RecordingCodeSink b;
    RecordingCodeSink c;
    GenerateRegexCodeAndroid(a, inputs, kLiteral, "p", RegexTextSource::Web);
    GenerateRegexCodeAndroidAsync(b, inputs, kLiteral, RegexFetchThread::First);
    GenerateRegexCodeExtension(c, inputs);
    for (const RecordingCodeSink* sink : {&a, &b}) {
        const std::string code = Utf8Code(*sink);
        for (const char* line :
             {"    变量 子文本1  为 文本型\r\n", "    变量 子文本3  为 文本型\r\n",
              "    变量 子文本4  为 文本型\r\n", "    变量 子文本2  为 文本型\r\n",
              "        子文本4 = 取子匹配文本(3)\r\n", "        子文本2 = 取子匹配文本(4)\r\n"})
            EXPECT_NE(code.find(line), std::string::npos) << line;
        EXPECT_EQ(code.find("变量 表达式  为"), std::string::npos);
        EXPECT_EQ(code.find("价格 元"), std::string::npos);
    }
    const std::string extension = Utf8Code(c);
    EXPECT_NE(extension.find("    变量 表达式 为 文本型\r\n"), std::string::npos);  // free on 蓝鸟
    EXPECT_NE(extension.find("        子文本3 = 正则1.取子匹配文本(i,3)\r\n"), std::string::npos);
    EXPECT_EQ(extension.find("x\"y"), std::string::npos);
}

}  // namespace
}  // namespace tvr
