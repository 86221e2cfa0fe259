/*
 * Fetches an address's JSON text with one GET and turns the reply into the text chosen by
 * `decoding`. An exchange that does not complete, or a status outside 200–299, gives only a
 * failure text. `fetched` stays false and `text` stays empty in both cases.
 */
#include "json/JsonFetch.h"

#include <string>

#include "services/CodePages.h"
#include "services/Escapes.h"
#include "services/HttpClient.h"
#include "services/LocalLiteral.h"

namespace tvr {

JsonFetchResult FetchJsonText(std::string_view url, JsonReplyDecoding decoding,
                              const HttpClientOptions& options, std::stop_token stop) {
    HttpRequestArgs args;
    args.url = Text(url);
    HttpResult reply = SendHttpRequest(args, options, stop);
    JsonFetchResult result;
    if (!reply.outcome.completed()) {
        result.failure = reply.outcome.message;
        return result;
    }
    // An error page is no JSON of the user's: the box keeps its text.
    if (const long status = reply.outcome.statusCode; status < 200 || status > 299) {
        // The refusal message carries the status code.
        result.failure = LOCAL_TEXT("json数据获取失败：服务器拒绝了请求（HTTP ") + std::to_string(status) +
                         LOCAL_TEXT("）,文本框未改动");
        return result;
    }
    // `fetched` is set only once a 2xx reply arrives.
    result.fetched = true;
    Text text = TextFromBytes(reply.body);
    // The raw bytes are released before decoding makes another copy.
    reply.body = Bytes();
    switch (decoding) {
        case JsonReplyDecoding::AsReceived:
            result.text = std::move(text);
            break;
        case JsonReplyDecoding::Utf8:
            result.text = Utf8ToGbkText(text);
            break;
        case JsonReplyDecoding::UnicodeEscapes:
            result.text = DecodeUnicodeEscapes(text);
            break;
    }
    return result;
}

}  // namespace tvr
