#pragma once
// Finding and downloading the current splash picture: the splash page's meta
// tag content="<address> ,<site name>" />" names it, and only a page naming
// exactly one picture leads to a download.
#include <chrono>
#include <cstddef>
#include <optional>
#include <stop_token>
#include <string_view>

#include "services/HttpRequest.h"
#include "services/Text.h"

namespace tvr {

struct SplashFetchLimits {
    std::size_t maxPageBytes = std::size_t{1} << 20;
    std::size_t maxPictureBytes = std::size_t{8} << 20;
    // The whole fetch, page and picture, ends by then: the splash waits for it.
    std::chrono::milliseconds deadline{20000};
    HttpClientOptions http = ShortTransferLimits();

    static HttpClientOptions ShortTransferLimits() {
        HttpClientOptions options;
        options.connectTimeout = std::chrono::milliseconds{10000};
        options.stallLimit = std::chrono::milliseconds{10000};
        return options;
    }
};

// The pattern whose first group is the picture address; the site name
// matches literally.
Text SplashPicturePattern(std::string_view siteName);

// The picture address when `page` holds exactly one matching meta tag.
std::optional<Text> SplashPictureAddress(std::string_view page, std::string_view siteName);

// Fetches the splash page and, when it names one picture, that picture's
// bytes. Nothing when either request fails, ends without a 2xx status, is
// empty or larger than its limit, or the deadline or `stop` cuts it short.
std::optional<Bytes> FetchSplashPicture(std::string_view pageUrl, std::string_view siteName,
                                        const SplashFetchLimits& limits = {}, std::stop_token stop = {});

}  // namespace tvr
