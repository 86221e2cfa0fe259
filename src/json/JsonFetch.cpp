#include "json/JsonFetch.h"

#include "services/CodePages.h"
#include "services/Escapes.h"
#include "services/HttpClient.h"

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
    result.fetched = true;
    Text text = TextFromBytes(reply.body);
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
