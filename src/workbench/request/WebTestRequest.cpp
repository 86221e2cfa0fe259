/*
 * Turns the tester's inputs into HTTP request arguments and reply bytes into local text, in two
 * ways. The by-reference decoder serves small replies. The stop-aware overload serves replies of
 * megabytes on a worker: it takes the body over and converts UTF-8 in pieces, looking at the stop
 * token between them. The success-text check and its message, with the fixed status texts,
 * surround each request.
 */
#include "workbench/request/WebTestRequest.h"

#include <cstring>

#include "services/CodePages.h"
#include "services/Escapes.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "services/TextSearch.h"

namespace tvr {

HttpRequestArgs MakeTestRequestArgs(const WebTestInputs& inputs) {
    HttpRequestArgs args;
    args.url = inputs.url;
    // Only index 0 is GET; every other index is POST, just as AccessFinishedStatus names it.
    const bool post = inputs.methodIndex != 0;
    args.method = static_cast<int>(post ? HttpMethod::Post : HttpMethod::Get);
    if (post) {
        args.postText = inputs.body;
        // postText is always set for a POST; postBytes is added only when the body must go out as
        // UTF-8.
        if (inputs.utf8Body) args.postBytes = BytesFromText(LocalToUtf8(inputs.body));
    }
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

namespace {

// 1 MiB: a piece of 1,048,576 bytes, before any step back to a character boundary.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// The text as received, or its UTF-8 decoded, piece by piece; a piece ends
// where no UTF-8 continuation byte follows, so no character is cut.
std::optional<Text> DecodeInPieces(std::string_view received, bool utf8, std::stop_token stop) {
    Text text;
    // The output is usually about the input's size, so one reservation avoids repeated growth.
    text.reserve(received.size());
    for (std::size_t start = 0; start < received.size();) {
        if (stop.stop_requested()) return std::nullopt;
        std::size_t end = std::min(received.size(), start + kPieceBytes);
        // Example: if byte 1,048,576 is a continuation byte (10xxxxxx), end steps back to the byte
        // after the last non-continuation one, so the lead byte begins the next piece. Requiring
        // end > start + 1 keeps at least one byte in every piece, so the loop always moves
        // forward.
        if (utf8)
            while (end < received.size() && end > start + 1 &&
                   (static_cast<unsigned char>(received[end]) & 0xC0) == 0x80)
                --end;
        const std::string_view piece = received.substr(start, end - start);
        if (utf8)
            text += Utf8ToLocal(piece);
        else
            text += piece;
        start = end;
    }
    return text;
}

}  // namespace

std::optional<Text> DecodeReplyText(Bytes&& body, ReplyDecoding decoding, std::stop_token stop) {
    // Moving the body into a local lets the buffer be released here rather than by the caller.
    Bytes taken = std::move(body);
    std::string_view received(reinterpret_cast<const char*>(taken.data()), taken.size());
    // Everything from the first zero byte on is dropped, e.g. "ab\0cd" gives "ab". An empty body
    // skips the search.
    if (const void* zero = received.empty() ? nullptr : std::memchr(received.data(), 0, received.size()))
        received =
            received.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - received.data()));
    if (decoding == ReplyDecoding::Escapes) {
        // The escapes are undone over the whole text at once.
        Text text(received);
        // Frees the reply bytes before the whole-text decode, so both copies are never held with
        // the decoded text as well.
        Bytes().swap(taken);
        // The escape decode runs in one call and cannot be interrupted, so the stop is checked
        // before and after it.
        if (stop.stop_requested()) return std::nullopt;
        Text decoded = DecodeUnicodeEscapes(text);
        if (stop.stop_requested()) return std::nullopt;
        return decoded;
    }
    return DecodeInPieces(received, decoding == ReplyDecoding::Utf8ToLocal, stop);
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
    // NotAsked gives an empty text.
    return {};
}

const Text& TipTitle() { return LOCAL_TEXT("温馨提示:"); }
const Text& EmptyAddressMessage() { return LOCAL_TEXT("请输入你要访问的地址！"); }
const Text& AccessingStatus() { return LOCAL_TEXT("正在访问网页,请稍等..."); }

Text AccessFinishedStatus(int methodIndex) {
    return LOCAL_TEXT("网页访问完毕！-访问方式：") + (methodIndex == 0 ? "GET" : "POST");
}

}  // namespace tvr
