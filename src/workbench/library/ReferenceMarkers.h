#pragma once
// Cutting a text into the pieces between two markers, through a regular
// expression built from the markers (the reference book's entries are the
// texts between "666" and "999").
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

struct ReplacementPair {
    std::string_view find;
    std::string_view replacement;
};

// Applies each pair in turn to the running text, replacing every occurrence.
Text ApplyReplacementPairs(std::string_view text, const std::vector<ReplacementPair>& pairs);

// `marker` made literal for a pattern: ? * + [ ] ( ) { } get a backslash,
// "#引号" becomes a double quote and CR LF becomes \n. The backslash, ".",
// "^", "$" and "|" stay as they are, so a marker holding them keeps their
// pattern meaning.
Text EscapeMarkerForRegex(std::string_view marker);

struct MarkerCutOptions {
    std::size_t maxLength = 0;  // 0: any length; otherwise longer pieces are skipped
    Text prefix;
    Text suffix;
    bool keepLeft = false;
    bool keepRight = false;
};

// Fills `out` with every text between `left` and the nearest `right` after
// it, in order; returns their number.
int ExtractAllBetweenMarkers(std::string_view text, std::string_view left, std::string_view right,
                             std::vector<Text>& out, const MarkerCutOptions& options = {});

}  // namespace tvr
