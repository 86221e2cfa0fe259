/*
 * Turns an HTTP outcome into the short local reason shown to the user. A completed exchange is
 * judged by its status code, a failed one by its failure kind, and a cancelled one by whether the
 * bounding action's time ran out.
 */
#include "online/OnlineFailure.h"

#include <string>

#include "online/OnlineAction.h"
#include "services/LocalLiteral.h"

namespace tvr {

bool IsUsableReply(const HttpOutcome& outcome) {
    return outcome.completed() && outcome.statusCode >= 200 && outcome.statusCode <= 299;
}

Text StoppedReason(const OnlineRequestContext& context) {
    if (!context.action || !context.action->timedOut()) return LOCAL_TEXT("已停止");
    const long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(context.action->limit()).count();
    // A limit of whole minutes reads in minutes and any other limit in seconds: 60 s gives "1分钟"
    // and 90 s gives "90秒".
    const Text limit = seconds % 60 == 0 ? std::to_string(seconds / 60) + LOCAL_TEXT("分钟")
                                         : std::to_string(seconds) + LOCAL_TEXT("秒");
    return LOCAL_TEXT("超过") + limit + LOCAL_TEXT("仍未完成,已停止");
}

const Text& AddressNotSetReason() { return LOCAL_TEXT("未设置在线内容"); }

Text OnlineFailureReason(const HttpOutcome& outcome, const OnlineRequestContext& context) {
    if (outcome.completed()) {
        if (IsUsableReply(outcome)) return {};
        // A completed reply outside 200–299 names its status, so a 404 reads "服务器拒绝了请求（HTTP 404）".
        return LOCAL_TEXT("服务器拒绝了请求（HTTP ") + std::to_string(outcome.statusCode) + LOCAL_TEXT("）");
    }
    switch (outcome.failure) {
        case HttpFailure::ResolveFailed:
            return LOCAL_TEXT("无法连接到服务器（找不到这个域名）");
        case HttpFailure::ConnectFailed:
            return LOCAL_TEXT("无法连接到服务器");
        case HttpFailure::TimedOut:
            return LOCAL_TEXT("无法连接到服务器（连接超时）");
        case HttpFailure::ConnectionBroken:
            return LOCAL_TEXT("与服务器的连接中断了");
        case HttpFailure::Stalled:
        case HttpFailure::TooSlow:
        case HttpFailure::TotalTimeExceeded:
            return LOCAL_TEXT("服务器响应太慢");
        case HttpFailure::Cancelled:
            return StoppedReason(context);
        default:
            break;
    }
    // Every other failure has its own status text in the client's words.
    const Text& prefix = LOCAL_TEXT("网页访问失败！-");
    // A client message that carries this prefix loses it, so the reason reads on its own after the
    // status bar's own prefix. Any other message passes through whole.
    return outcome.message.starts_with(prefix) ? outcome.message.substr(prefix.size()) : outcome.message;
}

}  // namespace tvr
