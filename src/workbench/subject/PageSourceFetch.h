#pragma once
// The page-source tool of the subject page without its window: the texts of
// its questions and status, and one fetch of a page's source as text with
// its title.
#include <stop_token>

#include "services/HttpRequest.h"
#include "services/Text.h"

namespace tvr {

struct FetchedPageSource {
    bool succeeded = false;
    // The page as local text, decoded as chosen.
    Text source;
    // Between the first "<title>" and the "</title>" behind it; empty
    // without both.
    Text title;
    // "源码获取完毕！", or what went wrong.
    Text statusText;
};

// "GBK" or "UTF-8": the value kept in 配置/编码类型 and written into code.
const Text& ReplyEncodingName(bool useGbk);

// A plain GET of `address` (http and https only, also across redirects).
// The reply is taken as local text, converted from UTF-8 unless `useGbk`. A
// failed exchange gives no source and no title.
FetchedPageSource FetchPageSourceText(const Text& address, bool useGbk, const HttpClientOptions& options = {},
                                      std::stop_token stop = {});

const Text& AddressPromptTitle();        // "网络url"
const Text& AddressPrompt();             // "请输入网址url"
const Text& SystemTipTitle();            // "系统提示:"
const Text& EmptyAddressText();          // "未输入网络URL地址！"
const Text& DecodingQuestionTitle();     // "解码提示:"
const Text& DecodingQuestion();          // "是否进行UTF-8解码?\r\n确认：UTF-8\r\n取消：GBK"
const Text& FetchingPageSourceStatus();  // "正在获取网页源码"

}  // namespace tvr
