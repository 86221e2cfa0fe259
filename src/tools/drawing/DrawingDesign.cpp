/*
 * Pure helpers with no state: the page passes box texts in and gets numbers, sides, row colours or
 * a file name back.
 */
#include "tools/drawing/DrawingDesign.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "services/LocalCharset.h"

namespace tvr {

// The sign is taken by hand because from_chars accepts no '+'. Out-of-range or non-finite values
// keep their sign at the double maximum, so "-1e999" gives -max.
double BoxNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    bool negative = false;
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) negative = text[start++] == '-';
    double value = 0;
    const char* first = text.data() + start;
    const auto parsed = std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (parsed.ec == std::errc::invalid_argument) return 0;
    if (parsed.ec == std::errc::result_out_of_range || !std::isfinite(value))
        value = std::numeric_limits<double>::max();
    return negative ? -value : value;
}

// Clamping happens before the cast, so 1e20 becomes INT_MAX instead of overflowing.
int TruncatedBoxNumber(std::string_view text) {
    const double value = std::trunc(BoxNumber(text));
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Example: "-5" gives 0 and "9000" gives 4096.
int BoardSide(std::string_view text) {
    const int side = TruncatedBoxNumber(text);
    return side < 0 ? 0 : std::min(side, kMaxBoardSide);
}

std::optional<int> BoardPosition(std::string_view text) {
    // Tiny negatives such as "-0.00000001" still count as 0 and move the board.
    if (BoxNumber(text) < -0.0000001) return std::nullopt;
    return std::min(TruncatedBoxNumber(text), kMaxBoardSide);
}

std::uint32_t NextRowColour(std::uint32_t colour, std::int64_t step) {
    // Unsigned arithmetic wraps, so 0x000005 minus 10 gives 0xFFFFFB.
    return (colour - static_cast<std::uint32_t>(step)) & 0xFFFFFFu;
}

// A '/' in the name could leave the picture folder, so such names get no file name.
std::optional<std::string> SketchFileName(const Text& name) {
    if (name.find('/') != Text::npos) return std::nullopt;
    return LocalToUtf8(name) + ".jpg";
}

}  // namespace tvr
