#include <gtest/gtest.h>

#include "tools/cipher/CipherBase64.h"

using namespace tvr;

namespace {

std::string Encode(std::string_view s) {
    return EncodeCipherBase64(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

std::optional<std::string> Decode(std::string_view text) {
    auto bytes = DecodeCipherBase64(text);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

TEST(CipherBase64, Rfc4648VectorsBothWays) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\0"s, "//4A"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Encode(plain), encoded);
        EXPECT_EQ(Decode(encoded), plain) << encoded;
    }
}

TEST(CipherBase64, BlanksAndLineBreaksAnywhereAreIgnored) {
    EXPECT_EQ(Decode(" Zm9v\r\nYmE=\r\n"), "fooba");
    EXPECT_EQ(Decode("Z m\t9 v\nY\vm\fE ="), "fooba");
    EXPECT_EQ(Decode("Zm8=  \r\n"), "fo");
    EXPECT_EQ(Decode(" \r\n"), "");
}

TEST(CipherBase64, AnythingButCanonicalBase64IsRefused) {
    for (const char* bad : {
             "Zm9vY",         // a quantum cut short
             "Zg",            // padding missing
             "Zg=",           // padding short
             "Zg===",         // padding too long
             "Z===",          // one sextet cannot make a byte
             "=Zg=",          // padding first
             "Zg==Zm9v",      // data after the padding
             "Zh==",          // bits past the last byte set: would decode like "Zg=="
             "Zm9=",          // the same for two bytes
             "Zm9v!",         // not in the alphabet
             "Zm9v\xA1\xA1",  // a full-width blank is not a blank here
             "Zm-_",          // URL-safe alphabet
         }) {
        EXPECT_FALSE(Decode(bad).has_value()) << bad;
    }
}

}  // namespace
