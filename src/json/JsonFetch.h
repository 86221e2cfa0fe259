#pragma once
// Fetches the JSON text of an address for the parse page: a plain GET through
// the program's HTTP client (http and https only, with its time-outs and
// reply cap), the reply taken as a local text and decoded as the user chose.
// Blocks its caller: run it on a worker.
#include <stop_token>
#include <string_view>

#include "services/HttpRequest.h"
#include "services/Text.h"

namespace tvr {

// The three answers of the page's question box.
enum class JsonReplyDecoding {
    AsReceived,      // yes: the bytes are local text already
    Utf8,            // no: UTF-8 turned into local text
    UnicodeEscapes,  // cancel: \uXXXX and script escapes undone
};

struct JsonFetchResult {
    bool fetched = false;  // a 2xx reply
    Text text;             // the decoded reply when fetched
    Text failure;          // the status text of a failed exchange or a refused request
};

JsonFetchResult FetchJsonText(std::string_view url, JsonReplyDecoding decoding,
                              const HttpClientOptions& options = {}, std::stop_token stop = {});

}  // namespace tvr
