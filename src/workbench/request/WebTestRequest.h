#pragma once
// The web-request tester without its window: the request built from the
// page's inputs, the reply decodings, the success-text check and the status
// and message texts around a request.
#include <optional>
#include <stop_token>

#include "services/HttpRequest.h"
#include "services/Text.h"

namespace tvr {

struct WebTestInputs {
    Text url;
    int methodIndex = 0;  // 0 GET, else POST
    Text body;
    Text headers;
    Text cookies;
    bool noRedirect = false;
    // The body goes out in UTF-8 (as the generated code sends it when
    // "UTF-8解码" is chosen), else in the local code page.
    bool utf8Body = true;
};

// GET, or POST with the body in the chosen encoding; the cookies always given
// (even empty, so the shared cookie store stays out), the headers and the
// no-redirect option.
HttpRequestArgs MakeTestRequestArgs(const WebTestInputs& inputs);

enum class ReplyDecoding { AsReceived, Utf8ToLocal, Escapes };

// The reply bytes as text (ending at the first zero byte), decoded as chosen.
Text DecodeReplyText(const Bytes& body, ReplyDecoding decoding);
// The same for a reply of megabytes on a worker: the body is taken over and
// given back as soon as the text is made; the text as received and the UTF-8
// decoding are made in pieces of about a megabyte, the stop looked at
// between them. Nothing when stopped.
std::optional<Text> DecodeReplyText(Bytes&& body, ReplyDecoding decoding, std::stop_token stop);

enum class SuccessCheck { NotAsked, Found, NotFound };
// Whether the success text occurs in the reply text (exact letter case);
// NotAsked for an empty success text.
SuccessCheck CheckSuccessText(const Text& replyText, const Text& successText);
// The message box text of a check that was asked for.
Text SuccessCheckMessage(SuccessCheck check);

const Text& TipTitle();                      // "温馨提示:"
const Text& EmptyAddressMessage();           // "请输入你要访问的地址！"
const Text& AccessingStatus();               // "正在访问网页,请稍等..."
Text AccessFinishedStatus(int methodIndex);  // "网页访问完毕！-访问方式：GET" / POST

}  // namespace tvr
