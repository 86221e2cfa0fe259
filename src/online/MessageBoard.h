#pragma once
// The maker's message board on the site-builder service: the module request
// for one board page, the messages read from its reply and the read of the
// first five pages.
#include <string_view>
#include <vector>

#include "online/OnlineRequests.h"
#include "services/Text.h"

namespace tvr {

inline constexpr int kMessageBoardPages = 5;

// One row of the message list: its number over the whole read, the type
// ("" without "@"), the author, the time shown and the text with its
// "<br/>" turned into CR LF.
struct MessageRow {
    Text number;
    Text type;
    Text author;
    Text time;
    Text content;
    bool operator==(const MessageRow&) const = default;
};

// "https://" + host + the module path.
Text MessageBoardModuleUrl(std::string_view boardHost);
// The form body asking for board page `page` (already percent-encoded).
Text MessageBoardRequestBody(std::string_view boardHost, int page);

// Appends the messages of one module reply (local text) to `rows`, numbered
// on from the rows already there.
void AppendMessageRows(std::string_view reply, std::vector<MessageRow>& rows);

struct MessageBoardRead {
    std::vector<MessageRow> rows;  // of the pages read, numbered on
    int pagesRead = 0;
    Text failure;  // why a page was not read (the first reason), or why the read stopped
    bool stopped = false;
};

// Reads board pages 1 to 5 in order. A page that fails adds nothing and the
// others are still read; a stop (the user's, or the action's time being up)
// ends the read with the pages read so far.
MessageBoardRead ReadMessageBoard(std::string_view boardHost, const OnlineRequestContext& context);

}  // namespace tvr
