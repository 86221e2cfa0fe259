#pragma once
// The start-up list loaders of the three community pages (网站分享, 接口分享,
// 商人街) as the news page's start-up work calls them; the message board's
// refresher is left for the caller to add.
#include "online/CommunityRefreshers.h"

namespace tvr {

class MarketPage;
class SharedEndpointsPage;
class SharedSitesPage;

CommunityRefreshers CommunityListRefreshers(SharedSitesPage& sites, SharedEndpointsPage& endpoints,
                                            MarketPage& market);

}  // namespace tvr
