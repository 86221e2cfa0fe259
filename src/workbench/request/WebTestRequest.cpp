#include "workbench/request/WebTestRequest.h"

#include "services/CodePages.h"
#include "services/Escapes.h"
#include "services/LocalLiteral.h"
#include "services/TextSearch.h"

namespace tvr {

HttpRequestArgs MakeTestRequestArgs(const WebTestInputs& inputs) {
    HttpRequestArgs args;
    args.url = inputs.url;
    const bool post = inputs.methodIndex != 0;
    args.method = static_cast<int>(post ? HttpMethod::Post : HttpMethod::Get);
    if (post) args.postText = inputs.body;
    args.sendCookies = inputs.cookies;
    args.headers = inputs.headers;
    args.noRedirect = inputs.noRedirect;
    return args;
}

Text DecodeReplyText(const Bytes& body, ReplyDecoding decoding) {
    if (body.empty()) return {};  // a failed request; TextFromBytes wants data
    const Text received = TextFromBytes(body);
    switch (decoding) {
        case ReplyDecoding::AsReceived:
            return received;
        case ReplyDecoding::Utf8ToLocal:
            return Utf8ToGbkText(received);
        case ReplyDecoding::Escapes:
            return DecodeUnicodeEscapes(received);
    }
    return received;
}

SuccessCheck CheckSuccessText(const Text& replyText, const Text& successText) {
    if (successText.empty()) return SuccessCheck::NotAsked;
    return ContainsText(replyText, successText) ? SuccessCheck::Found : SuccessCheck::NotFound;
}

Text SuccessCheckMessage(SuccessCheck check) {
    const Text& advice = LOCAL_TEXT(
        "\r\n如果你需要这段判断数据,请别删除该段文本,生成代码时将会加入到代码中,"
        "用来判断返回文本是否有该段文本！");
    switch (check) {
        case SuccessCheck::Found:
            return LOCAL_TEXT("找到指定文本！") + advice;
        case SuccessCheck::NotFound:
            return LOCAL_TEXT("未找到指定文本！") + advice;
        case SuccessCheck::NotAsked:
            break;
    }
    return {};
}

const Text& TipTitle() { return LOCAL_TEXT("温馨提示:"); }
const Text& EmptyAddressMessage() { return LOCAL_TEXT("请输入你要访问的地址！"); }
const Text& AccessingStatus() { return LOCAL_TEXT("正在访问网页,请稍等..."); }

Text AccessFinishedStatus(int methodIndex) {
    return LOCAL_TEXT("网页访问完毕！-访问方式：") + (methodIndex == 0 ? "GET" : "POST");
}

}  // namespace tvr
