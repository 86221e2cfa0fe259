/*
 * Makes letters for scratch-folder names from a generator seeded anew from a clock on each call,
 * keeping no state between calls.
 */
#include "tools/unpack/RandomLetters.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace tvr {
namespace {

std::uint32_t ClockLowBits() {
#if defined(__x86_64__) || defined(__i386__)
    // On x86 the seed is the low 32 bits of the time-stamp counter. Elsewhere it is the steady
    // clock's tick count.
    return static_cast<std::uint32_t>(__rdtsc());
#else
    return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

}  // namespace

std::int32_t RandomInRange(std::int32_t low, std::int32_t high) {
    if (high == 0) high = 2147483647;
    if (high < low) return low;
    std::uint32_t t = ClockLowBits();
    t = t * 214013u + 2531011u;
    const std::uint32_t v = (t >> 16) & 0x7FFFu;
    // In 64 bits: the width of [INT32_MIN, INT32_MAX] does not fit 32.
    const auto width = static_cast<std::int64_t>(high) - low + 1;
    // Example: for 'a'..'z' the width is 26, so v = 30 gives 'a' + 4, that is 'e'.
    return static_cast<std::int32_t>(low + static_cast<std::int64_t>(v) % width);
}

std::string RandomLetters(int count, int mode) {
    std::string letters;
    for (int position = 1; position <= count; ++position) {
        // Example: mode 2 with count 4 gives lower, upper, lower, upper.
        const bool upper = mode == 1 || (mode != 0 && position % 2 == 0);
        letters.push_back(static_cast<char>(upper ? RandomInRange('A', 'Z') : RandomInRange('a', 'z')));
    }
    return letters;
}

}  // namespace tvr
