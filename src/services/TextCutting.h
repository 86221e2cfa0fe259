#pragma once
// Marker-based text cutting used by the scrapers and generators. Positions are
// 1-based; a start position below 1 counts as 1.
#include <optional>
#include <string_view>

#include "services/Text.h"

namespace tvr {

// The text between the first left marker found from `start` and the first
// right marker after it; empty when either is missing. In both markers every
// "#引号" stands for a double quote.
Text TextBetween(std::string_view text, std::string_view leftMarker, std::string_view rightMarker,
                 std::optional<long long> start = std::nullopt, bool ignoreCase = false);
// Where TextBetween's result lies: 0-based offset and length of the text
// between the markers, for callers that walk every occurrence.
struct TextSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};
std::optional<TextSpan> FindTextBetween(std::string_view text, std::string_view leftMarker,
                                        std::string_view rightMarker,
                                        std::optional<long long> start = std::nullopt,
                                        bool ignoreCase = false);
// Everything in front of the first marker found from `start`; empty when missing.
Text TextBefore(std::string_view text, std::string_view marker, std::optional<long long> start = std::nullopt,
                bool ignoreCase = false);
// Everything behind the last marker that begins at or before `start` (default:
// anywhere); empty when missing.
Text TextAfterLast(std::string_view text, std::string_view marker,
                   std::optional<long long> start = std::nullopt, bool ignoreCase = false);

}  // namespace tvr
