/*
 * Fetches a page's source with one plain GET and decodes it to local text, keeping the text
 * between the first "<title>" and "</title>" as the title. A failed exchange returns only the
 * transport's message. The other functions return fixed prompt and status texts for the
 * page-source tool.
 */
#include "workbench/subject/PageSourceFetch.h"

#include "services/HttpClient.h"
#include "services/LocalLiteral.h"
#include "services/TextCutting.h"
#include "workbench/request/WebTestRequest.h"

namespace tvr {

const Text& ReplyEncodingName(bool useGbk) {
    // Static locals make the returned reference valid after the call.
    static const Text gbk = "GBK";
    static const Text utf8 = "UTF-8";
    return useGbk ? gbk : utf8;
}

FetchedPageSource FetchPageSourceText(const Text& address, bool useGbk, const HttpClientOptions& options,
                                      std::stop_token stop) {
    // Only the address is set; every other argument keeps its default.
    HttpRequestArgs args;
    args.url = address;
    const HttpResult reply = SendHttpRequest(args, options, stop);
    FetchedPageSource fetched;
    if (!reply.outcome.completed()) {
        fetched.statusText = reply.outcome.message;
        return fetched;
    }
    fetched.succeeded = true;
    fetched.source =
        DecodeReplyText(reply.body, useGbk ? ReplyDecoding::AsReceived : ReplyDecoding::Utf8ToLocal);
    fetched.title = TextBetween(fetched.source, "<title>", "</title>");
    fetched.statusText = LOCAL_TEXT("源码获取完毕！");
    return fetched;
}

const Text& AddressPromptTitle() { return LOCAL_TEXT("网络url"); }
const Text& AddressPrompt() { return LOCAL_TEXT("请输入网址url"); }
const Text& SystemTipTitle() { return LOCAL_TEXT("系统提示:"); }
const Text& EmptyAddressText() { return LOCAL_TEXT("未输入网络URL地址！"); }
const Text& DecodingQuestionTitle() { return LOCAL_TEXT("解码提示:"); }
const Text& DecodingQuestion() { return LOCAL_TEXT("是否进行UTF-8解码?\r\n确认：UTF-8\r\n取消：GBK"); }
const Text& FetchingPageSourceStatus() { return LOCAL_TEXT("正在获取网页源码"); }

}  // namespace tvr
