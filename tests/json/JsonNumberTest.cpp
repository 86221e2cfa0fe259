/*
 * Runs one table of texts through both number checkers, IsJsonNumber and IsRfc8259Number, and
 * expects the listed verdict from each. Neither checker accepts a subset of the other's texts: the
 * permissive one rejects an unsigned exponent such as 1e5, yet it accepts 007, a lone minus and
 * 1.e+5.
 */
#include <gtest/gtest.h>

#include "json/JsonNumber.h"

using namespace tvr;

namespace {

struct NumberCase {
    const char* text;
    bool permissive;  // IsJsonNumber
    bool rfc;         // IsRfc8259Number
};

TEST(JsonNumber, PermissiveAndRfcTests) {
    // clang-format off
    const NumberCase cases[] = {
        {"0", true, true},         {"-0", true, true},        {"12", true, true},
        {"1.5e+10", true, true},   {"1.5E-10", true, true},   {"-1.25", true, true},
        {"1e5", false, true},      {"1E22", false, true},     {"0.5e5", false, true},
        {"-", true, false},        {"-.5", true, false},      {"007", true, false},
        {"-e+1", true, false},     {"1.e+5", true, false},    {"", false, false},
        {"1e+", false, false},     {".5", false, false},      {"1.", false, false},
        {"+1", false, false},      {"1.2.3", false, false},   {"1e+5.0", false, false},
        {"1e+5e+5", false, false}, {"1x", false, false},      {"1 0", false, false},
    };
    // clang-format on
    for (const NumberCase& c : cases) {
        // Streaming the text into the failure message names the failing entry, because one test
        // covers the whole table.
        EXPECT_EQ(IsJsonNumber(c.text), c.permissive) << c.text;
        EXPECT_EQ(IsRfc8259Number(c.text), c.rfc) << c.text;
    }
}

}  // namespace
