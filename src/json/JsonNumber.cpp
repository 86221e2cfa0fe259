/*
 * Two tests of a bare token. IsJsonNumber scans once, with flags for a point or exponent already
 * seen. IsRfc8259Number walks one cursor through sign, integer, fraction and exponent in that
 * order, and passes only if the cursor ends at the text's end.
 */
#include "json/JsonNumber.h"

namespace tvr {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsJsonNumber(std::string_view text) {
    if (text.empty() || (text[0] != '-' && !IsDigit(text[0]))) return false;
    bool pointOrExponentSeen = false;
    bool exponentSeen = false;
    const std::size_t size = text.size();
    for (std::size_t i = 1; i < size; ++i) {
        const char c = text[i];
        if (IsDigit(c)) continue;
        if (c == 'e' || c == 'E') {
            // size - i - 1 counts the bytes after the mark: "1e+5" passes, while "1e+" and "1e5"
            // fail.
            if (exponentSeen || size - i - 1 < 2 || (text[i + 1] != '+' && text[i + 1] != '-')) return false;
            ++i;  // the sign goes with the exponent mark
            // Marking the point as seen too refuses a "." after the exponent, as in "1e+5.0".
            pointOrExponentSeen = exponentSeen = true;
            continue;
        }
        if (c == '.') {
            if (pointOrExponentSeen || i == size - 1) return false;
            pointOrExponentSeen = true;
            continue;
        }
        return false;
    }
    return true;
}

bool IsRfc8259Number(std::string_view text) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    auto digits = [&] {
        const std::size_t start = i;
        while (i < size && IsDigit(text[i])) ++i;
        return i - start;
    };
    if (i < size && text[i] == '-') ++i;
    // A leading zero stands alone: in "01" the "1" is left over and the final check fails.
    if (i < size && text[i] == '0') {
        ++i;
    } else if (digits() == 0) {
        return false;
    }
    if (i < size && text[i] == '.') {
        ++i;
        if (digits() == 0) return false;
    }
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    // Any byte the grammar did not take, such as a second "." or a trailing blank, fails here.
    return i == size;
}

}  // namespace tvr
