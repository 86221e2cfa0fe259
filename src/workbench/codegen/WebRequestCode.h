#pragma once
// E4A code that repeats the request of the GET/POST tester: a synchronous
// procedure or a thread-component call with its completion event, for GET
// or POST, written piece by piece, coloured, to a code sink. Every value
// that goes into a string literal (address, body, header lines, cookies,
// success text) is escaped as a literal body.
#include <array>
#include <optional>

#include "services/CodeSink.h"
#include "services/Text.h"

namespace tvr {

struct RequestCodeInputs {
    bool post = false;
    // The current index of the call-name list: 0 for the synchronous
    // procedure, 1 or 2 for the thread call named by `callName`.
    int callIndex = 0;
    Text callName;
    Text address;
    Text body;  // POST only
    Text headers;
    Text cookies;
    bool noRedirect = false;
    bool utf8 = true;   // "UTF-8解码"; otherwise the fetch says “GBK”
    bool ucs2 = false;  // "USC2解码": the reply is decoded once more
    Text successText;
    // Goes into the comment of the procedure and event headers.
    Text groupNumber;
};

// The three call names offered for GET or for POST, in list order.
const std::array<Text, 3>& RequestCallNames(bool post);

// Why the code cannot be written (a value that a literal cannot hold), or
// nothing; checked before the viewer is opened.
std::optional<Text> RefuseRequestCode(const RequestCodeInputs& inputs);

// Picks the shape from the method and the call index and writes it.
void GenerateRequestCode(CodeSink& sink, const RequestCodeInputs& inputs);

void GenerateGetRequestCode(CodeSink& sink, const RequestCodeInputs& inputs);
void GenerateSyncPostCode(CodeSink& sink, const RequestCodeInputs& inputs);
void GenerateAsyncGetCode(CodeSink& sink, const RequestCodeInputs& inputs);
void GenerateAsyncPostCode(CodeSink& sink, const RequestCodeInputs& inputs);

// "post/gte：E4A代码生成完毕！(请点击右上方→复制代码！)"
const Text& RequestCodeStatus();

}  // namespace tvr
