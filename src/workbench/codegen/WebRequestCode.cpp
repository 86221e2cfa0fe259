/*
 * Writes E4A source that repeats the GET/POST tester's request, as coloured pieces through a
 * CodeWriter made over the caller's sink. GenerateRequestCode picks one of four shapes from `post`
 * and `callIndex`. The synchronous shapes open a procedure, declare variables, write setter lines
 * and end in FetchAndCheck. The thread shapes write a bare call line followed by AsyncEvent's
 * completion event. The helpers share one rule: a variable is declared under the same condition
 * that later uses it, so header, cookie and 寻找结果 lines appear together with their setter or search
 * lines or not at all. The generators do not call RefuseRequestCode themselves.
 */
#include "workbench/codegen/WebRequestCode.h"

#include "services/CodeLiteral.h"
#include "services/CodeWriter.h"
#include "services/LocalLiteral.h"

namespace tvr {
namespace {

namespace C = CodeColour;

const Text& TextType() { return LOCAL_TEXT("文本型"); }
const Text& Returned() { return LOCAL_TEXT("返回文本"); }
const Text& Source() { return LOCAL_TEXT("源码"); }
const Text& Address() { return LOCAL_TEXT("访问地址"); }
const Text& Body() { return LOCAL_TEXT("提交数据"); }

// A value as the body of a string literal between the writer's straight quotes.
Text LiteralBody(std::string_view value) { return EscapeCodeLiteral(value, true); }

// A comment runs to the line end: a line break in a typed text would turn
// the rest of it into code, so each break becomes one space. CR and LF are
// never part of a longer local character.
Text OnOneLine(std::string_view text) {
    Text out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR directly followed by LF is consumed as one break, so "a\r\nb\nc" becomes "a b c",
        // with one space per break rather than two.
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else if (text[i] == '\n') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

const Text& EncodingLiteral(const RequestCodeInputs& in) {
    // The returned literal already holds its full-width quotes, so callers append it as it stands,
    // without escaping.
    return in.utf8 ? LOCAL_TEXT("“UTF-8”") : LOCAL_TEXT("“GBK”");
}

void DeclareHeadersAndCookies(CodeWriter& w, const RequestCodeInputs& in) {
    // An empty header or cookie text declares nothing; Setters tests the same emptiness, so a
    // setter line only names a variable declared here.
    if (!in.headers.empty())
        w.CodeViewDeclareVariable(LOCAL_TEXT("协议头"), TextType(), {}, " = ", LiteralBody(in.headers));
    if (!in.cookies.empty())
        w.CodeViewDeclareVariable("cookies", TextType(), {}, " = ", LiteralBody(in.cookies));
}

void DeclareFindResult(CodeWriter& w, const RequestCodeInputs& in) {
    // Declared only when there is a success text, which is exactly when FindBlock writes the lines
    // that assign and test it.
    if (!in.successText.empty()) w.CodeViewDeclareVariable(LOCAL_TEXT("寻找结果"), LOCAL_TEXT("整数型"));
}

// "    «command»(«argument»)"
void SetterLine(CodeWriter& w, const Text& command, std::string_view argument) {
    // Each piece gets its own colour, and the closing piece carries the CR LF line end.
    w.CodeViewAppend("    " + command, C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(argument, C::kIdentifier);
    w.CodeViewAppend(")\r\n", C::kPunctuation);
}

void Setters(CodeWriter& w, const RequestCodeInputs& in) {
    if (!in.headers.empty()) SetterLine(w, LOCAL_TEXT("置附加协议头"), LOCAL_TEXT("协议头"));
    if (!in.cookies.empty()) SetterLine(w, LOCAL_TEXT("置cookies"), "cookies");
    // The no-redirect setter takes the literal 真 and needs no declared variable.
    if (in.noRedirect) SetterLine(w, LOCAL_TEXT("禁止重定向"), LOCAL_TEXT("真"));
}

void FetchComment(CodeWriter& w) {
    // Starts with the E4A comment mark and carries the line end, so callers append it straight
    // after a call's closing parenthesis to finish that line.
    w.CodeViewAppend(LOCAL_TEXT("'返回文本是访问网页后返回的结果,就是E4ATavrin助手里的返回文本~") + "\r\n",
                     C::kComment);
}

void ThreadComment(CodeWriter& w) {
    w.CodeViewAppend(LOCAL_TEXT("'←请把它剪切到相应的组件中~") + "\r\n", C::kComment);
}

// The reply decoded once more from its escapes; `source` holds the reply.
void Ucs2Line(CodeWriter& w, const RequestCodeInputs& in, const Text& source) {
    // Writes nothing unless ucs2 is set; callers pass 返回文本 in a procedure or the event's 源码
    // parameter as `source`.
    if (!in.ucs2) return;
    w.CodeViewAppend("    " + Returned(), C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("UCS2解码"), C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(source, C::kIdentifier);
    w.CodeViewAppend(")", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("'再次解码返回文本-解码类型：USC2~") + "\r\n", C::kComment);
}

// Looks for the success text in `searched` and tells the user the outcome.
void FindBlock(CodeWriter& w, const RequestCodeInputs& in, const Text& searched) {
    if (in.successText.empty()) return;
    w.CodeViewAppend(LOCAL_TEXT("    寻找结果"), C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("寻找文本"), C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(searched, C::kIdentifier);
    w.CodeViewAppend(",", C::kPunctuation);
    // The success text enters the code as a quoted literal, but enters the trailing comment only
    // through OnOneLine, because a break there would end the comment early.
    w.CodeViewAppend(QuotedCodeLiteral(in.successText), C::kLiteral);
    w.CodeViewAppend(",0)", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("'寻找返回文本中是否有") + OnOneLine(in.successText) +
                         LOCAL_TEXT(",找到即成功,否则失败！") + "\r\n",
                     C::kComment);

    w.CodeViewAppend(LOCAL_TEXT("    如果"), C::kKeyword);
    w.CodeViewAppend(LOCAL_TEXT("  寻找结果"), C::kIdentifier);
    // The generated test treats a search result of -1 as "not found", which shows the failure
    // popup.
    w.CodeViewAppend("  =-1", C::kPunctuation);
    w.CodeViewAppend(LOCAL_TEXT("  则") + "\r\n", C::kKeyword);
    // Writes one popup line; the messages passed in already hold their full-width quotes.
    const auto tell = [&w](const Text& message) {
        w.CodeViewAppend(LOCAL_TEXT("        弹出提示"), C::kCommand);
        w.CodeViewAppend("(", C::kPunctuation);
        w.CodeViewAppend(message, C::kLiteral);
        w.CodeViewAppend(")\r\n", C::kPunctuation);
    };
    tell(LOCAL_TEXT("“失败！”"));
    w.CodeViewAppend(LOCAL_TEXT("    否则") + "\r\n", C::kKeyword);
    tell(LOCAL_TEXT("“成功！”"));
    w.CodeViewAppend(LOCAL_TEXT("    结束 如果") + "\r\n", C::kKeyword);
}

// The thread shapes' completion event: the first event for call index 1,
// the second for any later index.
void AsyncEvent(CodeWriter& w, const RequestCodeInputs& in, const Text& firstEvent, const Text& secondEvent) {
    // callIndex 1 picks the first event name and any other value picks the second; for example,
    // GET with callIndex 2 gives 多线程1.取网页源码2完毕, with one text parameter named 源码.
    w.EmitEventHeader(in.callIndex == 1 ? firstEvent : secondEvent, {Source(), TextType()});
    // With ucs2, the decoded reply needs its own 返回文本 variable and the search runs over it;
    // without ucs2, FindBlock searches the 源码 parameter directly.
    if (in.ucs2) w.CodeViewDeclareVariable(Returned(), TextType());
    DeclareFindResult(w, in);
    Ucs2Line(w, in, Source());
    FindBlock(w, in, in.ucs2 ? Returned() : Source());
    w.EmitEventEnd();
}

// The end of a synchronous routine: 返回文本 = command(访问地址[,body],encoding,5000),
// then the decoding and the success check.
void FetchAndCheck(CodeWriter& w, const RequestCodeInputs& in, const Text& command, const Text& body) {
    // For a GET in UTF-8 this writes "返回文本 = 取网页源码2(访问地址,“UTF-8”,5000)". For a POST, the body
    // variable 提交数据 comes between the address and the encoding.
    w.CodeViewAppend("    " + Returned(), C::kIdentifier);
    w.CodeViewAppend(" = ", C::kPunctuation);
    w.CodeViewAppend(command, C::kCommand);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(Address(), C::kIdentifier);
    w.CodeViewAppend(",", C::kPunctuation);
    if (!body.empty()) {
        w.CodeViewAppend(body, C::kIdentifier);
        w.CodeViewAppend(",", C::kPunctuation);
    }
    w.CodeViewAppend(EncodingLiteral(in), C::kLiteral);
    w.CodeViewAppend(",5000", C::kPunctuation);
    w.CodeViewAppend(")", C::kPunctuation);
    FetchComment(w);
    Ucs2Line(w, in, Returned());
    FindBlock(w, in, Returned());
    // Closes the procedure opened by the synchronous generator, so FetchAndCheck has to be the
    // last thing each of them writes.
    w.CodeViewEndProcedure();
}

}  // namespace

// Function-local statics built on the first call. Index 0 is the synchronous entry; indexes 1 and
// 2 are the thread calls that callIndex selects.
const std::array<Text, 3>& RequestCallNames(bool post) {
    static const std::array<Text, 3> get = {LOCAL_TEXT("GTE网页数据"), LOCAL_TEXT("多线程1.开始取网页源码"),
                                            LOCAL_TEXT("多线程1.开始取网页源码2")};
    static const std::array<Text, 3> postNames = {LOCAL_TEXT("PSOT网页数据"),
                                                  LOCAL_TEXT("多线程1.开始发送网络数据"),
                                                  LOCAL_TEXT("多线程1.开始发送网络数据4")};
    return post ? postNames : get;
}

std::optional<Text> RefuseRequestCode(const RequestCodeInputs& in) {
    // The body is checked only for POST; for GET an empty view is passed, since no GET shape
    // writes the body.
    return RefuseUnwritableLiterals({
        {LOCAL_TEXT("网址"), in.address},
        {LOCAL_TEXT("提交数据"), in.post ? std::string_view(in.body) : std::string_view()},
        {LOCAL_TEXT("协议头"), in.headers},
        {"cookies", in.cookies},
        {LOCAL_TEXT("成功标志文本"), in.successText},
    });
}

void GenerateRequestCode(CodeSink& sink, const RequestCodeInputs& inputs) {
    // Any callIndex at or below 0 counts as synchronous; for example, post = true with callIndex 2
    // goes to GenerateAsyncPostCode.
    const bool sync = inputs.callIndex <= 0;
    if (!inputs.post)
        sync ? GenerateGetRequestCode(sink, inputs) : GenerateAsyncGetCode(sink, inputs);
    else
        sync ? GenerateSyncPostCode(sink, inputs) : GenerateAsyncPostCode(sink, inputs);
}

void GenerateGetRequestCode(CodeSink& sink, const RequestCodeInputs& in) {
    CodeWriter w(sink, in.groupNumber);
    w.CodeViewBeginProcedure(LOCAL_TEXT("GTE网页数据"));
    w.CodeViewDeclareVariable(Address(), TextType());
    DeclareHeadersAndCookies(w, in);
    w.CodeViewDeclareVariable(Returned(), TextType());
    DeclareFindResult(w, in);
    Setters(w, in);
    // Unlike the POST procedure, the address is assigned on its own line after the setters, not as
    // the declaration's initial value.
    w.EmitAssignmentLine(Address(), in.address);
    FetchAndCheck(w, in, LOCAL_TEXT("取网页源码2"), {});
}

void GenerateSyncPostCode(CodeSink& sink, const RequestCodeInputs& in) {
    CodeWriter w(sink, in.groupNumber);
    w.CodeViewBeginProcedure(LOCAL_TEXT("POST网页数据"));
    w.CodeViewDeclareVariable(Address(), TextType(), {}, " = ", LiteralBody(in.address));
    w.CodeViewDeclareVariable(Body(), TextType(), {}, " = ", LiteralBody(in.body));
    DeclareHeadersAndCookies(w, in);
    DeclareFindResult(w, in);
    w.CodeViewDeclareVariable(Returned(), TextType());
    Setters(w, in);
    FetchAndCheck(w, in, LOCAL_TEXT("发送网络数据4"), Body());
}

void GenerateAsyncGetCode(CodeSink& sink, const RequestCodeInputs& in) {
    CodeWriter w(sink, in.groupNumber);
    // The thread shapes open no procedure. Declarations, setters and the call line are written
    // bare, and the thread comment tells the user to move them into the matching component.
    DeclareHeadersAndCookies(w, in);
    Setters(w, in);
    w.CodeViewAppend("    " + in.callName, C::kIdentifier);
    w.CodeViewAppend("(", C::kPunctuation);
    // The address goes into the call directly as a quoted literal, with no address variable.
    w.CodeViewAppend(QuotedCodeLiteral(in.address), C::kLiteral);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(EncodingLiteral(in), C::kLiteral);
    w.CodeViewAppend(")", C::kPunctuation);
    ThreadComment(w);
    AsyncEvent(w, in, LOCAL_TEXT("多线程1.取网页源码完毕"), LOCAL_TEXT("多线程1.取网页源码2完毕"));
}

void GenerateAsyncPostCode(CodeSink& sink, const RequestCodeInputs& in) {
    CodeWriter w(sink, in.groupNumber);
    // Address and body are declared as variables with literal initial values; the call line then
    // passes the body by its variable name 提交数据.
    w.CodeViewDeclareVariable(Address(), TextType(), {}, " = ", LiteralBody(in.address));
    w.CodeViewDeclareVariable(Body(), TextType(), {}, " = ", LiteralBody(in.body));
    DeclareHeadersAndCookies(w, in);
    Setters(w, in);
    w.CodeViewAppend("    " + in.callName, C::kIdentifier);
    w.CodeViewAppend("(", C::kPunctuation);
    w.CodeViewAppend(QuotedCodeLiteral(in.address), C::kLiteral);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(Body(), C::kIdentifier);
    w.CodeViewAppend(",", C::kPunctuation);
    w.CodeViewAppend(EncodingLiteral(in), C::kLiteral);
    w.CodeViewAppend(")", C::kPunctuation);
    ThreadComment(w);
    AsyncEvent(w, in, LOCAL_TEXT("多线程1.发送网络数据完毕"), LOCAL_TEXT("多线程1.发送网络数据4完毕"));
}

const Text& RequestCodeStatus() { return LOCAL_TEXT("post/gte：E4A代码生成完毕！(请点击右上方→复制代码！)"); }

}  // namespace tvr
