/*
 * Reads the message board over HTTP. ReadMessageBoard posts one request per page, from page 1 to
 * kMessageBoardPages, and AppendMessageRows scrapes each usable reply into numbered rows. A failed
 * page is skipped and only the first failure is kept. A stop request ends the loop and replaces
 * any failure with the stopped reason.
 */
#include "online/MessageBoard.h"

#include <string>

#include "online/OnlineFailure.h"
#include "services/CodePages.h"
#include "services/HttpClient.h"
#include "services/RegexMatcher.h"
#include "services/TextCutting.h"
#include "services/TextSearch.h"

namespace tvr {
namespace {

// The reply holds the module's HTML as an escaped script string: the "/" of
// every closing tag and every line break come with two backslashes, each
// matched here by an escaped pair.
constexpr std::string_view kMessagePattern =
    R"(<\\\\/div>\\\\n<div class='msgTime' title='(.*?)'>(.*?)<\\\\/div>\\\\n<\\\\/div>\\\\n)"
    R"(<div  class='msgContent'>\\\\n<div class='userMsg'>(.*?)<\\\\/div>)";

}  // namespace

Text MessageBoardModuleUrl(std::string_view boardHost) {
    return "https://" + Text(boardHost) + "/ajax/ajaxLoadModuleDom_h.jsp";
}

// The host and the page number are spliced into a fixed form-encoded body; nothing else changes
// between calls.
Text MessageBoardRequestBody(std::string_view boardHost, int page) {
    return "cmd=loadModuleDom&_colId=9&_extId=0&ajaxOptionInfo=%7B%22_ajaxLoadModuleList%22%3A%5B%7B%22id%22%"
           "3A15%2C%22valid%22%3Afalse%2C%22special%22%3Afalse%2C%22inCol%22%3A%7B%22id%22%3A15%2C%22bi%22%"
           "3A%"
           "22%22%2C%22bs%22%3A0%2C%22s%22%3A0%2C%22it%22%3A0%2C%22imc%22%3A0%2C%22ifm%22%3A0%2C%22ifp%22%"
           "3A0%"
           "2C%22ip%22%3A0%2C%22ipz%22%3A0%2C%22x%22%3A0%2C%22o%22%3A2%7D%7D%5D%2C%22_partDomInfoList%22%3A%"
           "5B%"
           "5D%2C%22fullUrl%22%3A%22https%3A%2F%2F" +
           Text(boardHost) + "%2FmsgBoard.jsp%3Fm15pageno%3D" + std::to_string(page) +
           "%22%7D&anchor=%23fai_15_top";
}

void AppendMessageRows(std::string_view reply, std::vector<MessageRow>& rows) {
    RegexMatcher matcher;
    // A reply with no match leaves rows unchanged.
    if (!matcher.Match(kMessagePattern, reply, RegexOptions{true, true, true, false})) return;
    for (int j = 1; j <= matcher.MatchCount(); ++j) {
        const std::string_view title = matcher.SubMatchView(j, 1);
        MessageRow row;
        // Numbers continue from the rows already held. For example, if page 1 gave 10 rows, the
        // first row of page 2 gets "11".
        row.number = std::to_string(rows.size() + 1);
        // The title attribute supplies both fields: the type is the text before "@", and the
        // author is the text between "@" and " 20".
        row.type = TextBefore(title, "@");
        row.author = TextBetween(title, "@", " 20");
        row.time = matcher.SubMatchText(j, 2);
        row.content = ReplaceAllText(matcher.SubMatchView(j, 3), "<br/>", "\r\n");
        rows.push_back(std::move(row));
    }
}

MessageBoardRead ReadMessageBoard(std::string_view boardHost, const OnlineRequestContext& context) {
    MessageBoardRead read;
    // An empty host fails at once, without sending any request.
    if (boardHost.empty()) {
        read.failure = AddressNotSetReason();
        return read;
    }
    for (int page = 1; page <= kMessageBoardPages; ++page) {
        if (context.stop.stop_requested()) break;
        HttpRequestArgs args;
        args.url = MessageBoardModuleUrl(boardHost);
        args.method = static_cast<int>(HttpMethod::Post);
        args.postText = MessageBoardRequestBody(boardHost, page);
        const HttpResult reply = SendHttpRequest(args, context.options, context.stop);
        // This is checked again after the request, so a reply that arrives together with a stop is
        // not parsed.
        if (context.stop.stop_requested()) break;
        if (!IsUsableReply(reply.outcome)) {
            if (read.failure.empty()) read.failure = OnlineFailureReason(reply.outcome, context);
            continue;
        }
        ++read.pagesRead;
        // The body goes through Utf8ToGbkText before matching, so the rows hold the converted
        // text.
        AppendMessageRows(Utf8ToGbkText(TextFromBytes(reply.body)), read.rows);
    }
    // A stop overrides any earlier page failure, and the pages already read stay in rows.
    if (context.stop.stop_requested()) {
        read.stopped = true;
        read.failure = StoppedReason(context);
    }
    return read;
}

}  // namespace tvr
