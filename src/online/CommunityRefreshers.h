#pragma once
// The list loaders of other pages that the start-up online work runs on its
// own thread, each with the addresses of the remote configuration. An empty
// one is skipped.
#include <functional>
#include <stop_token>

#include "services/Text.h"

namespace tvr {

struct CommunityRefreshers {
    using LoadList = std::function<void(const Text& address, std::stop_token stop)>;
    LoadList loadSharedSites;
    LoadList refreshSharedEndpoints;
    LoadList loadOrderTakers;
    LoadList loadProgrammingGroups;
    std::function<void(const Text& orderTakersUrl, const Text& groupsUrl, std::stop_token stop)>
        refreshMerchantLists;
    std::function<void(std::stop_token stop)> refreshMessageBoard;
};

}  // namespace tvr
