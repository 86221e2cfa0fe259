#pragma once
// Random letters for names of scratch folders: each letter is RandomInRange
// of the letter codes, seeded anew on every call from a fast clock.
#include <cstdint>
#include <string>

namespace tvr {

// An integer in [low, high]; a high of 0 counts as 2147483647. One step of
// the common C-library linear congruential generator from the clock's low
// 32 bits, its bits 16..30 taken modulo the range. A high below low gives low.
std::int32_t RandomInRange(std::int32_t low, std::int32_t high);

// `count` letters: mode 0 all lower case, mode 1 all upper case, any other
// mode lower case at odd positions (1, 3, ...) and upper case at even ones.
std::string RandomLetters(int count, int mode);

}  // namespace tvr
