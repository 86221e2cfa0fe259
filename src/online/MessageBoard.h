#pragma once
// The maker's message board on the site-builder service: the module request
// for one board page, the messages read from its reply and the read of the
// first five pages.
#include <optional>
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

// Reads board pages 1 to 5 in order. A page that fails adds nothing and the
// others are still read; nothing (std::nullopt) when the board host is unset,
// no page could be read at all, or the read was stopped.
std::optional<std::vector<MessageRow>> ReadMessageBoard(std::string_view boardHost,
                                                        const OnlineRequestContext& context);

}  // namespace tvr
