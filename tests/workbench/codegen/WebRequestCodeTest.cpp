/*
 * Tests the generator of E4A web-request code: each test fills a RequestCodeInputs, runs
 * GenerateRequestCode into a RecordingCodeSink and compares the UTF-8 text with a golden listing,
 * or searches it for lines or coloured segments. Plain and Full build the two baseline inputs, and
 * callIndex chooses the call: 0 writes a synchronous procedure, while 1 and 2 write a threaded
 * start call followed by its completion event, each with its own command name. Further tests check
 * that each setter appears alone, that line breaks in the success text stay on their line, that
 * segments carry their colour classes, and that every field reads back or is refused by
 * RefuseRequestCode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CodeReadBack.h"
#include "GoldenCode.h"
#include "services/RecordingCodeSink.h"
#include "support/LocalText.h"
#include "workbench/codegen/WebRequestCode.h"

namespace tvr {
namespace {

namespace C = CodeColour;

// An address whose quotes would end the literal early if left unescaped.
constexpr const char* kQuotedAddress = R"(http://x/q?n="a")";

// Minimal inputs for one call shape; callName is looked up in RequestCallNames(post) at callIndex,
// so callIndex must be a valid index of that list (0 to 2 here). utf8 and ucs2 keep their declared
// defaults, which the goldens show produce UTF-8 and no decode line.
RequestCodeInputs Plain(bool post, int callIndex) {
    RequestCodeInputs inputs;
    inputs.post = post;
    inputs.callIndex = callIndex;
    inputs.callName = RequestCallNames(post)[static_cast<std::size_t>(callIndex)];
    inputs.address = kQuotedAddress;
    inputs.groupNumber = "123456";
    return inputs;
}

// Every optional part given: two header lines, cookies, no redirect and a
// success text with a quote in it.
RequestCodeInputs Full(bool post, int callIndex) {
    // Starts from Plain so the address and the group number match the goldens of both builders.
    RequestCodeInputs inputs = Plain(post, callIndex);
    inputs.body = "name=a\"b\\c\r\nline2";
    inputs.headers = "User-Agent: x\r\nReferer: http://r/";
    inputs.cookies = "a=1; b=2";
    inputs.noRedirect = true;
    inputs.successText = L("成功\"1");
    return inputs;
}

// Crlf is applied to every golden, so generated lines end in CR LF, and the sink's text is turned
// into UTF-8 to match the golden literals.
std::string Generate(const RequestCodeInputs& inputs) {
    RecordingCodeSink sink;
    GenerateRequestCode(sink, inputs);
    return Utf8Code(sink);
}

// With utf8 off the charset literal becomes GBK; with nothing optional only the address and result
// variables are declared, the address is assigned after the declarations, and no find block
// follows.
TEST(WebRequestCode, SynchronousGetWithNothingOptional) {
    RequestCodeInputs inputs = Plain(false, 0);
    inputs.utf8 = false;
    EXPECT_EQ(Generate(inputs), Crlf(R"golden(过程 GTE网页数据()'有好的建议欢迎加群123456进行交流~
    变量 访问地址 为 文本型
    变量 返回文本 为 文本型
    访问地址 = “http://x/q?n=\"a\"”
    返回文本 = 取网页源码2(访问地址,“GBK”,5000)'返回文本是访问网页后返回的结果,就是E4ATavrin助手里的返回文本~
结束 过程
)golden"));
}

// ucs2 adds a decode line right after the fetch that overwrites 返回文本, so the search reads the
// decoded text; the CR LF in the headers comes out as \n in the literal.
TEST(WebRequestCode, SynchronousGetWithEverythingAndUcs2) {
    RequestCodeInputs inputs = Full(false, 0);
    inputs.utf8 = false;
    inputs.ucs2 = true;
    EXPECT_EQ(Generate(inputs), Crlf(R"golden(过程 GTE网页数据()'有好的建议欢迎加群123456进行交流~
    变量 访问地址 为 文本型
    变量 协议头 为 文本型 = "User-Agent: x\nReferer: http://r/"
    变量 cookies 为 文本型 = "a=1; b=2"
    变量 返回文本 为 文本型
    变量 寻找结果 为 整数型
    置附加协议头(协议头)
    置cookies(cookies)
    禁止重定向(真)
    访问地址 = “http://x/q?n=\"a\"”
    返回文本 = 取网页源码2(访问地址,“GBK”,5000)'返回文本是访问网页后返回的结果,就是E4ATavrin助手里的返回文本~
    返回文本 = UCS2解码(返回文本)'再次解码返回文本-解码类型：USC2~
    寻找结果 = 寻找文本(返回文本,“成功\"1”,0)'寻找返回文本中是否有成功"1,找到即成功,否则失败！
    如果  寻找结果  =-1  则
        弹出提示(“失败！”)
    否则
        弹出提示(“成功！”)
    结束 如果
结束 过程
)golden"));
}

// Unlike GET, POST sets the address in its declaration and writes no separate assignment; UTF-8
// here comes from the default utf8.
TEST(WebRequestCode, SynchronousPostWithNothingOptional) {
    RequestCodeInputs inputs = Plain(true, 0);
    inputs.body = "name=a\"b\\c\r\nline2";
    EXPECT_EQ(Generate(inputs), Crlf(R"golden(过程 POST网页数据()'有好的建议欢迎加群123456进行交流~
    变量 访问地址 为 文本型 = "http://x/q?n=\"a\""
    变量 提交数据 为 文本型 = "name=a\"b\\c\nline2"
    变量 返回文本 为 文本型
    返回文本 = 发送网络数据4(访问地址,提交数据,“UTF-8”,5000)'返回文本是访问网页后返回的结果,就是E4ATavrin助手里的返回文本~
结束 过程
)golden"));
}

// The POST order differs from the GET one: 寻找结果 is declared before 返回文本, and the setters come
// right before the send; the golden pins this order.
TEST(WebRequestCode, SynchronousPostWithEverything) {
    EXPECT_EQ(Generate(Full(true, 0)), Crlf(R"golden(过程 POST网页数据()'有好的建议欢迎加群123456进行交流~
    变量 访问地址 为 文本型 = "http://x/q?n=\"a\""
    变量 提交数据 为 文本型 = "name=a\"b\\c\nline2"
    变量 协议头 为 文本型 = "User-Agent: x\nReferer: http://r/"
    变量 cookies 为 文本型 = "a=1; b=2"
    变量 寻找结果 为 整数型
    变量 返回文本 为 文本型
    置附加协议头(协议头)
    置cookies(cookies)
    禁止重定向(真)
    返回文本 = 发送网络数据4(访问地址,提交数据,“UTF-8”,5000)'返回文本是访问网页后返回的结果,就是E4ATavrin助手里的返回文本~
    寻找结果 = 寻找文本(返回文本,“成功\"1”,0)'寻找返回文本中是否有成功"1,找到即成功,否则失败！
    如果  寻找结果  =-1  则
        弹出提示(“失败！”)
    否则
        弹出提示(“成功！”)
    结束 如果
结束 过程
)golden"));
}

// A threaded GET with nothing optional declares no variables: the address goes inline into the
// start call, and the completion event is empty.
TEST(WebRequestCode, ThreadedGetWithNothingOptional) {
    EXPECT_EQ(
        Generate(Plain(false, 1)),
        Crlf(R"golden(    多线程1.开始取网页源码(“http://x/q?n=\"a\"”,“UTF-8”)'←请把它剪切到相应的组件中~
事件 多线程1.取网页源码完毕(源码 为 文本型)'有好的建议欢迎加群123456进行交流~
结束 事件
)golden"));
}

// Without "USC2解码" the event searches the reply it was given.
TEST(WebRequestCode, ThreadedGetWithEverythingSearchesTheSource) {
    // Index 2 picks the second start command and its own event; declarations and setters stay
    // before the start call, while the find block moves into the event and searches its parameter
    // 源码.
    EXPECT_EQ(Generate(Full(false, 2)),
              Crlf(R"golden(    变量 协议头 为 文本型 = "User-Agent: x\nReferer: http://r/"
    变量 cookies 为 文本型 = "a=1; b=2"
    置附加协议头(协议头)
    置cookies(cookies)
    禁止重定向(真)
    多线程1.开始取网页源码2(“http://x/q?n=\"a\"”,“UTF-8”)'←请把它剪切到相应的组件中~
事件 多线程1.取网页源码2完毕(源码 为 文本型)'有好的建议欢迎加群123456进行交流~
    变量 寻找结果 为 整数型
    寻找结果 = 寻找文本(源码,“成功\"1”,0)'寻找返回文本中是否有成功"1,找到即成功,否则失败！
    如果  寻找结果  =-1  则
        弹出提示(“失败！”)
    否则
        弹出提示(“成功！”)
    结束 如果
结束 事件
)golden"));
}

// With "USC2解码" the event decodes the reply once more and searches that.
TEST(WebRequestCode, ThreadedGetWithUcs2SearchesTheDecodedText) {
    // A plain success text shows the find line's comment repeating the text as typed; with ucs2
    // the event declares 返回文本 and decodes 源码 into it before searching.
    RequestCodeInputs inputs = Plain(false, 1);
    inputs.utf8 = false;
    inputs.ucs2 = true;
    inputs.successText = "ok";
    EXPECT_EQ(Generate(inputs),
              Crlf(R"golden(    多线程1.开始取网页源码(“http://x/q?n=\"a\"”,“GBK”)'←请把它剪切到相应的组件中~
事件 多线程1.取网页源码完毕(源码 为 文本型)'有好的建议欢迎加群123456进行交流~
    变量 返回文本 为 文本型
    变量 寻找结果 为 整数型
    返回文本 = UCS2解码(源码)'再次解码返回文本-解码类型：USC2~
    寻找结果 = 寻找文本(返回文本,“ok”,0)'寻找返回文本中是否有ok,找到即成功,否则失败！
    如果  寻找结果  =-1  则
        弹出提示(“失败！”)
    否则
        弹出提示(“成功！”)
    结束 如果
结束 事件
)golden"));
}

// A threaded POST still declares 访问地址 although the start call writes the address inline; the body
// goes in through 提交数据.
TEST(WebRequestCode, ThreadedPostWithNothingOptional) {
    RequestCodeInputs inputs = Plain(true, 1);
    inputs.body = "k=v";
    EXPECT_EQ(Generate(inputs), Crlf(R"golden(    变量 访问地址 为 文本型 = "http://x/q?n=\"a\""
    变量 提交数据 为 文本型 = "k=v"
    多线程1.开始发送网络数据(“http://x/q?n=\"a\"”,提交数据,“UTF-8”)'←请把它剪切到相应的组件中~
事件 多线程1.发送网络数据完毕(源码 为 文本型)'有好的建议欢迎加群123456进行交流~
结束 事件
)golden"));
}

// Index 2 on POST selects the send command ending in 4 and the matching event; utf8 off turns the
// charset into GBK.
TEST(WebRequestCode, ThreadedPostWithEverythingAndUcs2) {
    RequestCodeInputs inputs = Full(true, 2);
    inputs.utf8 = false;
    inputs.ucs2 = true;
    EXPECT_EQ(Generate(inputs), Crlf(R"golden(    变量 访问地址 为 文本型 = "http://x/q?n=\"a\""
    变量 提交数据 为 文本型 = "name=a\"b\\c\nline2"
    变量 协议头 为 文本型 = "User-Agent: x\nReferer: http://r/"
    变量 cookies 为 文本型 = "a=1; b=2"
    置附加协议头(协议头)
    置cookies(cookies)
    禁止重定向(真)
    多线程1.开始发送网络数据4(“http://x/q?n=\"a\"”,提交数据,“GBK”)'←请把它剪切到相应的组件中~
事件 多线程1.发送网络数据4完毕(源码 为 文本型)'有好的建议欢迎加群123456进行交流~
    变量 返回文本 为 文本型
    变量 寻找结果 为 整数型
    返回文本 = UCS2解码(源码)'再次解码返回文本-解码类型：USC2~
    寻找结果 = 寻找文本(返回文本,“成功\"1”,0)'寻找返回文本中是否有成功"1,找到即成功,否则失败！
    如果  寻找结果  =-1  则
        弹出提示(“失败！”)
    否则
        弹出提示(“成功！”)
    结束 如果
结束 事件
)golden"));
}

// Each setter stands alone under its own condition.
TEST(WebRequestCode, EachOptionalPartAlone) {
    // name labels the trace, set changes one field of Plain inputs, and line is the setter line
    // expected in the output, in \n form until Crlf converts it.
    struct Case {
        const char* name;
        void (*set)(RequestCodeInputs&);
        const char* line;
    };
    const Case cases[] = {
        {"headers", [](RequestCodeInputs& in) { in.headers = "X: 1"; }, "    置附加协议头(协议头)\n"},
        {"cookies", [](RequestCodeInputs& in) { in.cookies = "c=1"; }, "    置cookies(cookies)\n"},
        {"no redirect", [](RequestCodeInputs& in) { in.noRedirect = true; }, "    禁止重定向(真)\n"},
    };
    // The three setter commands; counting how many occur in the output proves that one option
    // brings in exactly one setter.
    const char* allSetters[] = {"置附加协议头", "置cookies", "禁止重定向"};
    for (const Case& c : cases) {
        for (const bool post : {false, true}) {
            // Indexes 0 and 1 cover the synchronous and the threaded shape for both GET and POST.
            for (const int index : {0, 1}) {
                SCOPED_TRACE(testing::Message() << c.name << " post " << post << " index " << index);
                RequestCodeInputs inputs = Plain(post, index);
                c.set(inputs);
                const std::string code = Generate(inputs);
                EXPECT_NE(code.find(Crlf(c.line)), std::string::npos);
                const int setters = static_cast<int>(std::count_if(
                    std::begin(allSetters), std::end(allSetters),
                    [&code](const char* setter) { return code.find(setter) != std::string::npos; }));
                // Exactly one: the chosen field's own setter, with no other setter written.
                EXPECT_EQ(setters, 1);
            }
        }
    }
}

// A line break in the success text stays an escape in the literal and
// becomes a space in the comment, in every shape, so the comment cannot
// spill over into code.
TEST(WebRequestCode, SuccessTextWithLineBreaksStaysOnItsLine) {
    for (const bool post : {false, true}) {
        // Index 0 puts the find block in the procedure, index 2 puts it in the completion event;
        // both must keep the comment on one line.
        for (const int index : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "post " << post << " index " << index);
            // One inputs object serves the three break forms; only successText changes between
            // them.
            RequestCodeInputs inputs = Plain(post, index);
            for (const char* successText : {"a\r\nb", "a\nb", "a\rb"}) {
                inputs.successText = successText;
                const std::string code = Generate(inputs);
                // Each break form becomes a single space in the comment, so "a b" is followed
                // directly by CR LF and the 如果 line.
                EXPECT_NE(code.find("'寻找返回文本中是否有a b,找到即成功,否则失败！\r\n    如果"),
                          std::string::npos)
                    << code;
                // A lone CR or LF is refused before the code is written.
                if (inputs.successText != "a\r\nb") continue;
                // The procedure searches 返回文本, the event searches its parameter 源码; ucs2 is off,
                // so no decoded copy is made.
                const std::string searched = index == 0 ? "返回文本" : "源码";
                // CR LF turns into the two characters \n inside the E4A literal, written "\\n" in
                // this C++ string.
                EXPECT_NE(code.find("    寻找结果 = 寻找文本(" + searched + ",“a\\nb”,0)'"),
                          std::string::npos)
                    << code;
            }
        }
    }
}

// The pieces whose colour a reader relies on, each run of pieces as written.
TEST(WebRequestCode, PiecesCarryTheirColourClasses) {
    using Run = std::vector<CodeSegment>;
    // inputs is one generation; run lists segments, each a text and its colour, that must occur
    // back to back in the sink.
    struct Case {
        const char* name;
        RequestCodeInputs inputs;
        Run run;
    };
    // Full GET with ucs2 on, so the output holds the decode line checked below.
    RequestCodeInputs ucs2Get = Full(false, 0);
    ucs2Get.ucs2 = true;
    // Segment boundaries are part of each run: for example ",5000" is one punctuation segment and
    // ")" another, so merging or splitting them fails the search.
    const Case cases[] = {
        {"setter",
         Full(false, 0),
         {{L("    置附加协议头"), C::kCommand},
          {"(", C::kPunctuation},
          {L("协议头"), C::kIdentifier},
          {")\r\n", C::kPunctuation}}},
        {"header declaration",
         Full(true, 0),
         {{L(" = "), C::kPunctuation}, {"\"User-Agent: x\\nReferer: http://r/\"", C::kLiteral}}},
        {"synchronous fetch",
         Plain(false, 0),
         {{L("    返回文本"), C::kIdentifier},
          {" = ", C::kPunctuation},
          {L("取网页源码2"), C::kCommand},
          {"(", C::kPunctuation},
          {L("访问地址"), C::kIdentifier},
          {",", C::kPunctuation},
          {L("“UTF-8”"), C::kLiteral},
          {",5000", C::kPunctuation},
          {")", C::kPunctuation},
          {L("'返回文本是访问网页后返回的结果,就是E4ATavrin助手里的返回文本~\r\n"), C::kComment}}},
        {"thread call",
         Plain(true, 2),
         {{L("    多线程1.开始发送网络数据4"), C::kIdentifier},
          {"(", C::kPunctuation},
          {L("“http://x/q?n=\\\"a\\\"”"), C::kLiteral},
          {",", C::kPunctuation},
          {L("提交数据"), C::kIdentifier},
          {",", C::kPunctuation},
          {L("“UTF-8”"), C::kLiteral},
          {")", C::kPunctuation},
          {L("'←请把它剪切到相应的组件中~\r\n"), C::kComment}}},
        {"ucs2 line",
         ucs2Get,
         {{L("    返回文本"), C::kIdentifier},
          {" = ", C::kPunctuation},
          {L("UCS2解码"), C::kCommand},
          {"(", C::kPunctuation},
          {L("返回文本"), C::kIdentifier},
          {")", C::kPunctuation},
          {L("'再次解码返回文本-解码类型：USC2~\r\n"), C::kComment}}},
        {"find block",
         Full(false, 1),
         {{L("    寻找结果"), C::kIdentifier},
          {" = ", C::kPunctuation},
          {L("寻找文本"), C::kCommand},
          {"(", C::kPunctuation},
          {L("源码"), C::kIdentifier},
          {",", C::kPunctuation},
          {L("“成功\\\"1”"), C::kLiteral},
          {",0)", C::kPunctuation},
          {L("'寻找返回文本中是否有成功\"1,找到即成功,否则失败！\r\n"), C::kComment},
          {L("    如果"), C::kKeyword},
          {L("  寻找结果"), C::kIdentifier},
          {"  =-1", C::kPunctuation},
          {L("  则\r\n"), C::kKeyword},
          {L("        弹出提示"), C::kCommand},
          {"(", C::kPunctuation},
          {L("“失败！”"), C::kLiteral},
          {")\r\n", C::kPunctuation},
          {L("    否则\r\n"), C::kKeyword}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCodeSink sink;
        GenerateRequestCode(sink, c.inputs);
        // A reference into the sink, valid only while the sink of this iteration lives.
        const std::vector<CodeSegment>& segments = sink.Segments();
        // std::search finds the run as a contiguous subsequence, compared through CodeSegment's
        // equality.
        EXPECT_NE(std::search(segments.begin(), segments.end(), c.run.begin(), c.run.end()), segments.end());
    }
}

// Every hostile text in every field of the four shapes: the copied code
// reads it back exactly, or the code is refused, naming the field.
TEST(WebRequestCode, EveryFieldReadsBackAsTyped) {
    using readback::WhenEmpty;
    using Field = readback::E4aField<RequestCodeInputs>;
    // Each field pairs a label with a setter; the optional third member tells ExpectFieldsReadBack
    // how an empty value is handled, and fields without it use the default.
    std::vector<Field> fields{
        {"网址", [](RequestCodeInputs& in, const Text& v) { in.address = v; }},
        {"协议头", [](RequestCodeInputs& in, const Text& v) { in.headers = v; }, WhenEmpty::LeftOut},
        {"cookies", [](RequestCodeInputs& in, const Text& v) { in.cookies = v; }, WhenEmpty::LeftOut},
        // An empty success text leaves the whole find block out.
        {"成功标志文本", [](RequestCodeInputs& in, const Text& v) { in.successText = v; },
         WhenEmpty::NotChecked},
    };
    // GET runs indexes 0 and 1, POST runs 0 and 2, four shapes in all; each check starts from a
    // fresh Full inputs for that shape.
    const auto shapes = [&fields](bool post) {
        for (const int callIndex : {0, post ? 2 : 1})
            readback::ExpectFieldsReadBack<RequestCodeInputs>(
                std::string(post ? "POST " : "GET ") + std::to_string(callIndex), fields,
                [post, callIndex] { return Full(post, callIndex); }, RefuseRequestCode, GenerateRequestCode);
    };
    shapes(false);
    // The body field is added only after the GET shapes have run, so it is checked in the POST
    // shapes only.
    fields.push_back({"提交数据", [](RequestCodeInputs& in, const Text& v) { in.body = v; }});
    shapes(true);
}

}  // namespace
}  // namespace tvr
