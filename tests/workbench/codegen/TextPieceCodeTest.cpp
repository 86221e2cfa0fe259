/*
 * Tests the generators that write code for text extraction between two keywords, in single or
 * multiple mode, and for splitting text at a separator. Each test fills an inputs struct, lets a
 * generator write into a recording sink, and compares the result as UTF-8 text against CRLF golden
 * strings or as coloured segments. The last test feeds hostile text into every field: the code
 * must read each value back exactly, or the matching Refuse function must reject it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "CodeReadBack.h"
#include "GoldenCode.h"
#include "services/RecordingCodeSink.h"
#include "services/SplitSeparator.h"
#include "support/LocalText.h"
#include "workbench/codegen/TextPieceCode.h"

namespace tvr {
namespace {

namespace C = CodeColour;

// Address, encoding and group number are fixed so each test varies only the keywords, the mode and
// the stamps. Stamps are left at their default.
ExtractionCodeInputs Extraction(const char* front, const char* back, bool single) {
    ExtractionCodeInputs inputs;
    inputs.frontKeyword = L(front);
    inputs.backKeyword = L(back);
    inputs.single = single;
    inputs.address = "http://example.com/a";
    inputs.encoding = "UTF-8";
    inputs.groupNumber = "123456";
    return inputs;
}

// Single mode writes one 取指定文本2 call and no loop.
TEST(GenerateExtractionCode, SingleWithoutStamps) {
    RecordingCodeSink sink;
    GenerateExtractionCode(sink, Extraction("<title>", "</title>", true));
    EXPECT_EQ(Utf8Code(sink), Crlf(R"(过程 取单个指定文本()'有好的建议欢迎加群123456进行交流~
    变量 返回文本 为 文本型
    变量 子文本 为 文本型'返回的指定文本
    返回文本 = 取网页源码(“http://example.com/a”,“UTF-8”,5000)
    子文本 = 取指定文本2(返回文本,“<title>”,“</title>”)'请把子文本赋值到相应组件里~
结束 过程
)"));
}

// The raw keyword already contains backslash-quote pairs. In the literal, each backslash is
// doubled and each quote escaped, so \" becomes \\\". Multiple mode loops over the array with
// index a and wraps each element in the stamps.
TEST(GenerateExtractionCode, MultipleWithBothStampsAndAnEscapedKeyword) {
    ExtractionCodeInputs inputs = Extraction(R"(<div class=\"title\">)", "</div>", false);
    inputs.stamps = {L("【"), L("】")};
    RecordingCodeSink sink;
    GenerateExtractionCode(sink, inputs);
    EXPECT_EQ(Utf8Code(sink), Crlf(R"(过程 取多个指定文本()'有好的建议欢迎加群123456进行交流~
    变量 返回文本 为 文本型
    变量 子文本数组 为 文本型()'存放的数组文本
    变量 子文本 为 文本型'返回的指定文本
    变量 a 为 整数型
    返回文本 = 取网页源码(“http://example.com/a”,“UTF-8”,5000)
    子文本数组 = 取指定文本(返回文本,“<div class=\\\"title\\\">”,“</div>”)'返回的是数组文本,下面会进行解刨数组~
    a = 0
    判断循环首 a <取数组成员数(子文本数组)'判断a是否小于子文本数量,如果小于,则执行下面数据,否则,跳过判断循环~
        子文本 = “【”& 子文本数组(a) & “】”'这是取出的指定文本,请把它赋值到相应的组件中~
        a = a + 1
    判断循环尾
结束 过程
)"));
}

// Each stamp alone, in both shapes: a front stamp joins with "& ", a back
// stamp with " & ".
TEST(GenerateExtractionCode, OneStampAlone) {
    struct Case {
        bool single;
        PieceStamps stamps;
        const char* line;
    };
    const Case cases[] = {
        {true, {"<", ""}, "    子文本 = “<”& 取指定文本2(返回文本,“[”,“]”)'请把子文本赋值到相应组件里~"},
        {true, {"", ">"}, "    子文本 = 取指定文本2(返回文本,“[”,“]”) & “>”'请把子文本赋值到相应组件里~"},
        {false,
         {"<", ""},
         "        子文本 = “<”& 子文本数组(a)'这是取出的指定文本,请把它赋值到相应的组件中~"},
        {false,
         {"", ">"},
         "        子文本 = 子文本数组(a) & “>”'这是取出的指定文本,请把它赋值到相应的组件中~"},
    };
    for (const Case& c : cases) {
        ExtractionCodeInputs inputs = Extraction("[", "]", c.single);
        inputs.stamps = c.stamps;
        RecordingCodeSink sink;
        GenerateExtractionCode(sink, inputs);
        // Each expected line is searched as a substring, with its line break turned into CRLF, not
        // compared as whole code.
        EXPECT_NE(Utf8Code(sink).find(Crlf(std::string(c.line) + "\n")), std::string::npos) << c.line;
    }
}

// Besides the expected colours, the trace shows that ",5000" is a single punctuation segment, that
// 返回文本 is coloured as an argument inside the call, and that the CRLF rides on the last segment of
// each line.
TEST(GenerateExtractionCode, ColoursOfTheFetchAndCutLines) {
    ExtractionCodeInputs inputs = Extraction("[", "]", true);
    inputs.stamps = {"<", ">"};
    RecordingCodeSink sink;
    GenerateExtractionCode(sink, inputs);
    const std::vector<CodeSegment> expected = {
        {L("    返回文本"), C::kIdentifier},
        {" = ", C::kPunctuation},
        {L("取网页源码"), C::kCommand},
        {"(", C::kPunctuation},
        {L("“http://example.com/a”"), C::kLiteral},
        {",", C::kPunctuation},
        {L("“UTF-8”"), C::kLiteral},
        {",5000", C::kPunctuation},
        {")\r\n", C::kPunctuation},
        {L("    子文本"), C::kIdentifier},
        {" = ", C::kPunctuation},
        {L("“<”"), C::kLiteral},
        {"& ", C::kPunctuation},
        {L("取指定文本2"), C::kCommand},
        {"(", C::kPunctuation},
        {L("返回文本"), C::kArgument},
        {",", C::kPunctuation},
        {L("“[”"), C::kLiteral},
        {",", C::kPunctuation},
        {L("“]”"), C::kLiteral},
        {")", C::kPunctuation},
        {" & ", C::kPunctuation},
        {L("“>”"), C::kLiteral},
        {L("'请把子文本赋值到相应组件里~\r\n"), C::kComment},
    };
    const std::vector<CodeSegment>& segments = sink.Segments();
    // Behind the header and the two declarations.
    auto first = std::find(segments.begin(), segments.end(), expected.front());
    // The run starts at the first segment of the fetch line, and the check that follows makes sure
    // enough segments remain to compare.
    ASSERT_NE(first, segments.end());
    ASSERT_GE(segments.end() - first, static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(std::vector<CodeSegment>(first, first + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    // The procedure always ends with the closing keyword line.
    EXPECT_EQ(segments.back(), (CodeSegment{L("结束 过程\r\n"), C::kKeyword}));
}

TEST(GenerateExtractionCode, ValuesInLiteralsAreEscaped) {
    ExtractionCodeInputs inputs = Extraction("\\", "\"", true);
    inputs.address = R"(http://x.test/?q="a\b")";
    inputs.stamps = {L("“"), "'"};
    RecordingCodeSink sink;
    GenerateExtractionCode(sink, inputs);
    const std::string code = Utf8Code(sink);
    EXPECT_NE(code.find(R"(取网页源码(“http://x.test/?q=\"a\\b\"”,“UTF-8”,5000))"), std::string::npos);
    EXPECT_NE(code.find(R"(子文本 = “\"”& 取指定文本2(返回文本,“\\”,“\"”) & “\'”)"), std::string::npos);
}

TEST(GenerateSplitCodeAndroid, LineBreakSeparatorAndBackStamp) {
    // The fields are, in order, separator, front and back stamps, and group number. The typed
    // separator \n reaches the literal unchanged, as an escape.
    SplitCodeInputs inputs{"\\n", {"", L("；")}, "123456"};
    RecordingCodeSink sink;
    GenerateSplitCodeAndroid(sink, inputs);
    EXPECT_EQ(Utf8Code(sink), Crlf(R"(过程 开始分割文本()'有好的建议欢迎加群123456进行交流~
    变量 待分割文本 为 文本型
    变量 子文本数组 为 文本型()'存放的数组文本
    变量 子文本 为 文本型'返回的指定文本
    变量 a 为 整数型
    待分割文本 = 读入资源文件(“”,“GBK”)'请自己填写资源文件名（工程-资源-其它）,不填写,则无法进行分割,~
    子文本数组 = 分割文本(待分割文本,“\n”)'返回的是数组文本,下面会进行解刨数组~
    a = 0
    判断循环首 a <取数组成员数(子文本数组)'判断a是否小于子文本数量,如果小于,则执行下面数据,否则,跳过判断循环~
        子文本 = 子文本数组(a) & “；”'这是返回的数组文本,请把它赋值到相应的组件中~
        a = a + 1
    判断循环尾
结束 过程
)"));
    // The text being split must appear coloured as an argument inside the split call.
    const auto argument =
        std::find(sink.Segments().begin(), sink.Segments().end(), CodeSegment{L("待分割文本"), C::kArgument});
    EXPECT_NE(argument, sink.Segments().end());
}

TEST(GenerateSplitCodeAndroid, WithoutStampsTheLoopLineIsThePieceAlone) {
    RecordingCodeSink sink;
    // An empty group number and empty stamps are accepted.
    GenerateSplitCodeAndroid(sink, SplitCodeInputs{",", {}, ""});
    EXPECT_NE(Utf8Code(sink).find(
                  Crlf("        子文本 = 子文本数组(a)'这是返回的数组文本,请把它赋值到相应的组件中~\n")),
              std::string::npos);
}

TEST(GenerateSplitCodeAndroid, SeparatorLiteralKeepsTheLineBreakEscapeAndEscapesTheRest) {
    const std::pair<const char*, const char*> cases[] = {
        {",", ","},           {"\\n", "\\n"},       {"\\", "\\\\"}, {"\"", "\\\""}, {"a\\nb\\", "a\\nb\\\\"},
        {"\\\\n", "\\\\\\n"}, {"“x”", "\\\"x\\\""}, {"乗n", "乗n"},
    };
    for (const auto& [typed, literal] : cases)
        EXPECT_EQ(QuotedCodeLiteral(SplitSeparator(L(typed))), L("“") + L(literal) + L("”")) << typed;
}

// Every hostile text in every field: the copied code reads it back exactly,
// or the code is refused, naming the field, when a literal cannot hold it.
TEST(TextPieceCode, EveryFieldReadsBackAsTyped) {
    using readback::WhenEmpty;
    using Field = readback::E4aField<ExtractionCodeInputs>;
    // WhenEmpty::LeftOut means an empty stamp is omitted from the code instead of written as an
    // empty literal.
    const std::vector<Field> fields{
        {"前关键词", [](ExtractionCodeInputs& in, const Text& v) { in.frontKeyword = v; }},
        {"后关键词", [](ExtractionCodeInputs& in, const Text& v) { in.backKeyword = v; }},
        {"前戳", [](ExtractionCodeInputs& in, const Text& v) { in.stamps.front = v; }, WhenEmpty::LeftOut},
        {"后戳", [](ExtractionCodeInputs& in, const Text& v) { in.stamps.back = v; }, WhenEmpty::LeftOut},
        {"网页地址", [](ExtractionCodeInputs& in, const Text& v) { in.address = v; }},
        {"网页编码", [](ExtractionCodeInputs& in, const Text& v) { in.encoding = v; }},
    };
    // Both modes are swept, because single and multiple modes write the stamps in different lines.
    for (const bool single : {true, false}) {
        readback::ExpectFieldsReadBack<ExtractionCodeInputs>(
            single ? "single" : "multiple", fields,
            [single] {
                ExtractionCodeInputs inputs = Extraction("<b>", "</b>", single);
                inputs.stamps = {"[", "]"};
                return inputs;
            },
            RefuseExtractionCode, GenerateExtractionCode);
    }

    // The separator is the one the tester splits at: a typed "\n" is a line break.
    using SplitField = readback::E4aField<SplitCodeInputs>;
    // The separator field carries a transform, so the read-back is compared with SplitSeparator of
    // the typed text, not the typed text itself.
    readback::ExpectFieldsReadBack<SplitCodeInputs>(
        "split",
        {
            SplitField{"分割符", [](SplitCodeInputs& in, const Text& v) { in.separator = v; },
                       WhenEmpty::Written, [](const Text& typed) { return SplitSeparator(typed); }},
            SplitField{"前戳", [](SplitCodeInputs& in, const Text& v) { in.stamps.front = v; },
                       WhenEmpty::LeftOut},
            SplitField{"后戳", [](SplitCodeInputs& in, const Text& v) { in.stamps.back = v; },
                       WhenEmpty::LeftOut},
        },
        [] {
            return SplitCodeInputs{",", {"[", "]"}, "123456"};
        },
        RefuseSplitCode, GenerateSplitCodeAndroid);
}

}  // namespace
}  // namespace tvr
