#pragma once
// Addresses of the maker's forum built from the forumHost setting, and the
// rule by which texts from community files are opened: only as http or
// https addresses.
#include <optional>
#include <string_view>

#include "services/Text.h"

namespace tvr {

// Every builder gives the empty text when forumHost is not set, so nothing
// is sent or opened then.

// The record files behind the two resource refresh buttons (plain http).
Text SharedEndpointsFileAddress(std::string_view forumHost);
Text SharedSitesFileAddress(std::string_view forumHost);
// The trade board (https) and the news board (plain http).
Text TradeBoardAddress(std::string_view forumHost);
Text NewsBoardAddress(std::string_view forumHost);
// The trade board as the link label names it (no scheme).
Text TradeBoardLinkAddress(std::string_view forumHost);
// A thread's address: "https://" + host + "/" + link, or without a scheme.
Text ThreadAddress(std::string_view forumHost, std::string_view link, bool withHttps);

// The address under which a text is opened in the browser: an http or https
// address as it stands, a text without a scheme behind "http://". Nothing for
// an empty text or one with another scheme (javascript:, file:, ...).
std::optional<Text> WebAddressToOpen(std::string_view text);

}  // namespace tvr
