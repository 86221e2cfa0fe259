#pragma once
// The numbers and names of the drawing designer: box texts read as numbers,
// board sides kept within what a picture can hold, the packed colour of the
// single-colour rows, and the picture's file name under 画UI.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/Text.h"

namespace tvr {

// Leading blanks, a sign, digits with an optional fraction and exponent; the
// number those give, 0 when there are none ("12abc" is 12, "abc" is 0).
double BoxNumber(std::string_view text);

// The box number truncated toward zero and held in the int range.
int TruncatedBoxNumber(std::string_view text);

// Largest side of the drawing board, so that a typed size cannot ask for a
// picture larger than memory allows.
inline constexpr int kMaxBoardSide = 4096;

// A board side from its box: truncated, within 0 .. kMaxBoardSide.
int BoardSide(std::string_view text);

// A board position from its box, or nothing when the number is negative
// (the board then stays where it is).
std::optional<int> BoardPosition(std::string_view text);

// The colour of the next single-colour row: the packed 0x00BBGGRR number
// minus the step, kept to its 24 colour bits.
std::uint32_t NextRowColour(std::uint32_t colour, std::int64_t step);

// The folder under the program folder that pictures are saved in.
inline constexpr const char* kSketchFolderName = "画UI";

// The picture's file name (UTF-8) for the typed name (local text): the name
// with ".jpg" appended, or nothing when the name would leave the folder.
std::optional<std::string> SketchFileName(const Text& name);

}  // namespace tvr
