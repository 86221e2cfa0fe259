#include "tools/encoding/Base64.h"

#include <algorithm>
#include <array>
#include <utility>

#include "services/LocalCharset.h"

namespace tvr {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Index in the alphabet of each byte, -1 for bytes outside it.
constexpr std::array<int, 256> kIndex = [] {
    std::array<int, 256> index{};
    index.fill(-1);
    for (int i = 0; i < 64; ++i) index[static_cast<unsigned char>(kAlphabet[i])] = i;
    return index;
}();

bool IsBlankOrBreak(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The text without half-width and full-width blanks and line breaks, stepping
// over whole characters so that no trail byte is taken for one.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = LocalCharLength(text, i);
        const std::string_view ch = text.substr(i, length);
        if (!(length == 1 && IsBlankOrBreak(ch[0])) && ch != "\xA1\xA1") out.append(ch);
        i += length;
    }
    return out;
}

}  // namespace

Text Base64EncodeBytes(ByteView bytes) {
    Text out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned b1 = bytes[i], b2 = bytes[i + 1], b3 = bytes[i + 2];
        out.push_back(kAlphabet[b1 >> 2]);
        out.push_back(kAlphabet[((b1 & 3) << 4) | (b2 >> 4)]);
        out.push_back(kAlphabet[((b2 & 15) << 2) | (b3 >> 6)]);
        out.push_back(kAlphabet[b3 & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const unsigned b1 = bytes[i], b2 = rest == 2 ? bytes[i + 1] : 0u;
        out.push_back(kAlphabet[b1 >> 2]);
        out.push_back(kAlphabet[((b1 & 3) << 4) | (b2 >> 4)]);
        out.push_back(rest == 2 ? kAlphabet[(b2 & 15) << 2] : '=');
        out.push_back('=');
    }
    return out;
}

Bytes Base64DecodeText(std::string_view text, bool stripTrailingZeros) {
    const std::string clean = WithoutBlanks(text);
    Bytes out;
    out.reserve(clean.size() / 4 * 3 + 3);
    // The four slots carry over from one group to the next: a group that ends
    // early keeps the previous group's values in its later slots.
    std::array<unsigned, 5> slot{};
    int stoppedAt = 5;
    for (std::size_t start = 0; start < clean.size(); start += 4) {
        stoppedAt = 5;
        for (int s = 1; s <= 4; ++s) {
            const std::size_t pos = start + static_cast<std::size_t>(s) - 1;
            const auto byte = pos < clean.size() ? static_cast<unsigned char>(clean[pos]) : 0u;
            if (kIndex[byte] >= 0) {
                slot[static_cast<std::size_t>(s)] = static_cast<unsigned>(kIndex[byte]);
                continue;
            }
            slot[static_cast<std::size_t>(s)] = byte;
            stoppedAt = s;
            break;
        }
        out.push_back(static_cast<std::uint8_t>((slot[1] << 2) | (slot[2] >> 4)));
        out.push_back(static_cast<std::uint8_t>((slot[2] << 4) | (slot[3] >> 2)));
        out.push_back(static_cast<std::uint8_t>((slot[3] << 6) | slot[4]));
    }
    // Only the last group's stop counts; it never takes back more than the
    // three bytes it added itself.
    if (stoppedAt < 5)
        out.resize(out.size() - std::min<std::size_t>(3, static_cast<std::size_t>(5 - stoppedAt)));
    return stripTrailingZeros ? StripTrailingZeroBytes(std::move(out)) : out;
}

Bytes StripTrailingZeroBytes(Bytes bytes) {
    while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
    return bytes;
}

}  // namespace tvr
