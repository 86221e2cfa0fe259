#pragma once
// The thread list of a forum board page: each thread's category, title and
// link (relative to the forum), in page order. The page layout is read by two
// patterns; the second is tried only when the first finds no thread.
#include <string_view>
#include <vector>

#include "online/OnlineRequests.h"

namespace tvr {

struct BoardThread {
    Text category;
    Text title;
    Text link;  // cleaned: "&amp;" read as "&", cut at a double quote
};

// "amp;" removed in any letter case; then only the text in front of the
// first double quote, when there is one.
Text CleanThreadLink(std::string_view link);

// The threads of a board page (a local text).
std::vector<BoardThread> ScrapeBoardPage(std::string_view page);

// GETs the board page (UTF-8) and scrapes it. Nothing, and why, when the
// address is empty, the exchange failed or the reply is not a success.
OnlineResult<std::vector<BoardThread>> FetchBoardThreads(std::string_view address,
                                                         const OnlineRequestContext& context);

}  // namespace tvr
