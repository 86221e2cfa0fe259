#pragma once
// The colour reference grid beside the drawable pages: its table text, the
// rows the grid shows, and the reading of a colour code.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvr {

// Six hexadecimal codes (red, green, blue) per line joined by "&", lines
// separated by CR LF.
std::string_view DrawableColourTableText();

struct ColourGridCell {
    std::string code;     // as the table gives it, shown as the cell text
    std::int32_t colour;  // 0x00BBGGRR, the cell background
};
struct ColourGridRow {
    int row = 0;  // the line number in the table, from 1
    std::array<ColourGridCell, 6> cells;
};

// Every line that splits at "&" into exactly six pieces becomes a row; any
// other line is skipped and its row number stays empty. A line ending in "&"
// has an empty seventh piece and is skipped.
std::vector<ColourGridRow> ParseColourTable(std::string_view table);

// Every "#" is removed; the first three pairs of hex digits (either case) are
// red, green and blue. Missing digits count as 0.
std::int32_t HexColourToValue(std::string_view code);

}  // namespace tvr
