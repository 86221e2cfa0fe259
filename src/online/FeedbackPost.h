#pragma once
// The feedback post to the message board: the form body and the post itself.
#include <string_view>

#include "online/OnlineRequests.h"
#include "services/Text.h"

namespace tvr {

// "https://" + host + the board's post path.
Text FeedbackPostUrl(std::string_view boardHost);

// The form body of a post. Its field msgBdData carries the JSON object
// {"reqName": type + "@" + contact, "reqContent": message, "memberId": 0};
// each string is JSON-escaped and then percent-encoded as UTF-8, so the
// object stays valid whatever the user typed.
Text FeedbackPostBody(std::string_view type, std::string_view message, std::string_view contact);

struct FeedbackPostResult {
    bool accepted = false;
    Text failure;  // why not: unset board, unreachable, too slow, refused, or not taken by the board
};

// Posts the feedback; accepted when the board's reply, read as local text,
// holds "autoOpenComm".
FeedbackPostResult PostFeedbackMessage(std::string_view boardHost, std::string_view type,
                                       std::string_view message, std::string_view contact,
                                       const OnlineRequestContext& context);

}  // namespace tvr
