/*
 * Builds the board's post URL and its URL-encoded form body, sends the POST and interprets the
 * reply. A reply is accepted only when its text holds the marker "autoOpenComm".
 */
#include "online/FeedbackPost.h"

#include "json/JsonStringEscape.h"
#include "online/OnlineFailure.h"
#include "services/HttpClient.h"
#include "services/LocalLiteral.h"
#include "services/TextSearch.h"
#include "tools/encoding/UrlEncoding.h"

namespace tvr {
namespace {

// JSON escaping comes first, then percent-encoding. This way a quote typed by the user stays
// escaped inside the JSON string after decoding.
Text EncodedJsonString(std::string_view text) { return UrlEncodeText(EscapeJsonString(text), true, true); }

}  // namespace

Text FeedbackPostUrl(std::string_view boardHost) {
    return "https://" + Text(boardHost) + "/ajax/msgBoard_h.jsp";
}

Text FeedbackPostBody(std::string_view type, std::string_view message, std::string_view contact) {
    // Type and contact are joined with "@": type "bug" and contact "x" give "bug@x".
    const Text reqName = EncodedJsonString(Text(type) + "@" + Text(contact));
    const Text reqContent = EncodedJsonString(message);
    // The literal already holds the object's braces, quotes and separators in percent-encoded
    // form. Only the two field values are inserted.
    return "cmd=add&msgBdData=%7B%22reqName%22%3A%22" + reqName + "%22%2C%22reqContent%22%3A%22" +
           reqContent + "%22%2C%22memberId%22%3A0%7D&validateCode=&moduleId=15";
}

FeedbackPostResult PostFeedbackMessage(std::string_view boardHost, std::string_view type,
                                       std::string_view message, std::string_view contact,
                                       const OnlineRequestContext& context) {
    // An empty host returns the "not set" reason without sending anything.
    if (boardHost.empty()) return {false, AddressNotSetReason()};
    HttpRequestArgs args;
    args.url = FeedbackPostUrl(boardHost);
    args.method = static_cast<int>(HttpMethod::Post);
    args.postText = FeedbackPostBody(type, message, contact);
    const HttpResult reply = SendHttpRequest(args, context.options, context.stop);
    // The marker is checked before the reply's status. Any completed reply whose body holds the
    // marker counts as accepted.
    if (reply.outcome.completed() && ContainsText(TextFromBytes(reply.body), "autoOpenComm"))
        return {true, {}};
    // Without the marker, a reply that is not usable gives the transport or status reason.
    if (!IsUsableReply(reply.outcome)) return {false, OnlineFailureReason(reply.outcome, context)};
    // A usable reply without the marker means the board did not take the message.
    return {false, LOCAL_TEXT("留言板没有收下这条留言")};
}

}  // namespace tvr
