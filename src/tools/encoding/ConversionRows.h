#pragma once
// The rows that the encoding conversion page lists for one tool: each row is
// a label ending in the full-width colon, the result and a picture index.
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

// The tools of the page's toolbar, by button index.
enum class ConversionTool {
    kQuoteConversion = 0,
    kE4aLiteral = 1,
    kNumberBases = 2,
    kDigests = 3,
    kEncodeAll = 4,
    kDecodeAll = 5,
    kClear = 6,
};

// Row pictures: an empty page, a page with lines, two overlapping pages.
enum ConversionPicture : int {
    kPictureEmptyPage = 0,
    kPictureTextPage = 1,
    kPictureTwoPages = 2,
};

// The key of the decode tool's RC4 row. The encode and digest rows use the
// empty key, so the decode row does not undo the encode row.
inline constexpr std::string_view kDecodeRowRc4Key = "7";

struct ConversionRow {
    Text label;  // ends in "："
    Text result;
    int picture = kPictureTextPage;

    Text Caption() const { return label + result; }
};

// The rows of one tool over the input text, in the order the page lists them;
// kClear gives none.
std::vector<ConversionRow> ConversionRows(ConversionTool tool, std::string_view text);
// How many rows the tool lists, and its row `index` (from 0) made alone: a
// page can keep the input and make a row's whole result again when it is
// wanted. Out of range: an empty row.
std::size_t ConversionRowCount(ConversionTool tool);
ConversionRow ConversionRowAt(ConversionTool tool, std::size_t index, std::string_view text);

// What the page copies out of a row's caption: the text after the first
// full-width colon, or the whole caption when it has none.
Text ResultOfCaption(std::string_view caption);

}  // namespace tvr
