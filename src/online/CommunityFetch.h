#pragma once
// Reading the community files and boards of the maker's forum: one GET each,
// address only. A load that fails says so to its caller, which keeps what
// its list shows.
#include <string_view>
#include <vector>

#include "online/OnlineRequests.h"
#include "online/RecordListText.h"

namespace tvr {

// The reply of a GET as text. Nothing, and why, when the address is empty
// (nothing is sent), the exchange failed or the reply is not a success (2xx).
OnlineResult<Text> FetchCommunityFile(std::string_view address, const OnlineRequestContext& context);

// The records of the file at `address` (a GBK text); nothing when it could
// not be read.
OnlineResult<std::vector<RecordFields>> FetchRecordList(RecordList list, std::string_view address,
                                                        const OnlineRequestContext& context);

// The status texts of one list's load; a failure is `failed` followed by the reason.
struct RecordListStatus {
    Text loading;
    Text loaded;
    Text failed;
};
const RecordListStatus& RecordListStatusTexts(RecordList list);

}  // namespace tvr
