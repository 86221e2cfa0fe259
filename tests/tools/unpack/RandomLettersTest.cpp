/*
 * Checks the random text helpers only by the bounds of what they return, repeating each call many
 * times because each result is random. RandomLetters is checked by the letter case each mode
 * gives, and RandomInRange by its limits.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>

#include "tools/unpack/RandomLetters.h"

namespace tvr {
namespace {

TEST(RandomLettersTest, CaseFollowsTheMode) {
    for (int round = 0; round < 50; ++round) {
        const std::string lower = RandomLetters(5, 0);
        const std::string upper = RandomLetters(5, 1);
        const std::string mixed = RandomLetters(5, 3);
        ASSERT_EQ(mixed.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(lower[i]))) << lower;
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(upper[i]))) << upper;
            const auto letter = static_cast<unsigned char>(mixed[i]);
            // Mode 3 alternates, with lower case at even positions and upper case at odd ones.
            EXPECT_TRUE(i % 2 == 0 ? std::islower(letter) : std::isupper(letter)) << mixed;
        }
    }
    EXPECT_EQ(RandomLetters(0, 3), "");
}

TEST(RandomInRangeTest, StaysInsideTheRange) {
    struct Range {
        std::int32_t low, high, expectedHigh;
    };
    // The pair (0, 0) is held only to 0..INT_MAX, not to 0, and the full int range is accepted as
    // well.
    const Range ranges[] = {
        {97, 122, 122}, {5, 5, 5}, {0, 0, INT_MAX}, {INT_MIN, INT_MAX, INT_MAX}, {-3, 2, 2},
    };
    for (const Range& range : ranges) {
        for (int round = 0; round < 200; ++round) {
            const std::int32_t value = RandomInRange(range.low, range.high);
            EXPECT_GE(value, range.low);
            EXPECT_LE(value, range.expectedHigh);
        }
    }
    // A high below the low gives the low.
    EXPECT_EQ(RandomInRange(10, 3), 10);
}

}  // namespace
}  // namespace tvr
