/*
 * Wraps the loading methods of the three community pages into the std::function slots of
 * CommunityRefreshers. Each lambda captures its page by reference, so the pages must outlive every
 * call made through the returned slots. refreshMessageBoard stays empty.
 */
#include "online/CommunityListRefreshers.h"

#include "online/MarketPage.h"
#include "online/SharedEndpointsPage.h"
#include "online/SharedSitesPage.h"

namespace tvr {

CommunityRefreshers CommunityListRefreshers(SharedSitesPage& sites, SharedEndpointsPage& endpoints,
                                            MarketPage& market) {
    CommunityRefreshers refreshers;
    // The page is captured by reference, and the address and stop token are passed straight
    // through.
    refreshers.loadSharedSites = [&sites](const Text& address, std::stop_token stop) {
        sites.LoadSharedSites(address, stop);
    };
    refreshers.refreshSharedEndpoints = [&endpoints](const Text& address, std::stop_token stop) {
        endpoints.RefreshSharedEndpoints(address, stop);
    };
    refreshers.loadOrderTakers = [&market](const Text& address, std::stop_token stop) {
        market.LoadOrderTakers(address, stop);
    };
    refreshers.loadProgrammingGroups = [&market](const Text& address, std::stop_token stop) {
        market.LoadProgrammingGroups(address, stop);
    };
    // One call carries both addresses, because the market page refreshes its two lists together.
    refreshers.refreshMerchantLists = [&market](const Text& orderTakersUrl, const Text& groupsUrl,
                                                std::stop_token stop) {
        market.RefreshMerchantLists(orderTakersUrl, groupsUrl, stop);
    };
    // The refreshMessageBoard slot is left unset. The start-up steps test each slot before calling
    // it.
    return refreshers;
}

}  // namespace tvr
