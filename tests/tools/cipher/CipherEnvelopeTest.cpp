// The envelope of every numbered algorithm: round trips, failures on a wrong
// password or any changed byte, and the stored header. Tests run PBKDF2 with a
// few iterations; the count is part of the envelope, so opening follows it.
#include <crypto++/pwdbased.h>
#include <crypto++/sha.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <stop_token>
#include <thread>

#include "support/LocalText.h"
#include "tools/cipher/CipherAlgorithms.h"
#include "tools/cipher/CipherBase64.h"
#include "tools/cipher/CipherEnvelope.h"

using namespace tvr;

namespace {

// The header stores this count as four big-endian bytes, so the header test expects 00 00 00 03.
// Opening reads the count back from there, so every envelope sealed here also opens in a few
// iterations.
constexpr unsigned kFastIterations = 3;

Bytes BytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Fills in the fast count and a default password. It uses EXPECT rather than ASSERT because
// gtest's fatal assertions need a void function, so a failed seal is reported and its value is
// still returned for the caller's own checks to fail on.
Text Seal(const Bytes& data, int number, const Text& password = "pass word") {
    CipherOutcome<Text> sealed = SealEnvelope(data, password, number, kFastIterations);
    EXPECT_TRUE(sealed.ok()) << sealed.message;
    return sealed.value;
}

// Only applied to texts that sealing produced, or that were re-encoded from them, so the decode is
// expected to succeed.
Bytes Decoded(const Text& text) { return DecodeCipherBase64(text).value(); }

Text Encoded(const Bytes& bytes) { return EncodeCipherBase64(bytes.data(), bytes.size()); }

TEST(CipherEnvelope, EveryAlgorithmRoundTripsAcrossBlockBoundaries) {
    const Text chinese = L("中文密码测试：加密解密的文本，含全角标点。");
    for (const CipherAlgorithmInfo& algorithm : CipherAlgorithms()) {
        SCOPED_TRACE(std::string(algorithm.name));
        // Keystream algorithms report a block size of 0, and 16 is used instead so they still get
        // lengths of 1, 15, 16 and 83 bytes; an 8-byte block cipher gets 1, 7, 8 and 43.
        const std::size_t block = algorithm.blockSize ? algorithm.blockSize : 16;
        std::vector<Bytes> samples;
        for (std::size_t length : {std::size_t{1}, block - 1, block, 5 * block + 3}) {
            Bytes data(length);
            for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 11);
            samples.push_back(data);
        }
        samples.push_back(BytesOf(chinese));
        samples.push_back(BytesOf("line one\r\nline two\r\n"));
        // Zero and high bytes: the envelope keeps every byte, unlike the list-index decryption,
        // which ends its text at the first zero.
        samples.push_back(Bytes{0, 0, 0x80, 0xff, 0});
        for (const Bytes& data : samples) {
            const Text sealed = Seal(data, algorithm.number, chinese);
            // 22 header bytes (version, number, a four-byte count and 16 more) plus a 32-byte tag,
            // with no padding. The cipher text is as long as the data even for block ciphers, so
            // 43 bytes seal to 97.
            EXPECT_EQ(Decoded(sealed).size(), data.size() + 22 + 32);
            CipherOutcome<Bytes> opened = OpenEnvelope(sealed, chinese, algorithm.number);
            ASSERT_TRUE(opened.ok()) << opened.message;
            EXPECT_EQ(opened.value, data);
        }
    }
}

TEST(CipherEnvelope, LengthsAroundTheSealingPiecesRoundTrip) {
    // Sealing encodes in pieces of 65535 bytes: the 22-byte header leads the
    // first, and the 32-byte tag may end one exactly or straddle two.
    for (std::size_t length : {65512u, 65513u, 65514u, 65480u, 65481u, 65482u, 131048u, 131070u, 300001u}) {
        // Traced: 65513 + 22 fills the first piece exactly, so the tag starts the next one. 65481
        // + 22 + 32 = 65535 ends one piece with the tag, and 65482 pushes the tag's last byte into
        // a second piece. 131048 + 22 fills two pieces exactly.
        Bytes data(length);
        // Mixing in i >> 8 makes each 256-byte run differ from the one before, so a piece that is
        // dropped or repeated changes the bytes.
        for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
        // A keystream (number 13, RC4 in the page's list), a 16-byte block cipher and an 8-byte
        // block cipher.
        for (int number : {13, 17, 8}) {
            CipherOutcome<Bytes> opened = OpenEnvelope(Seal(data, number), "pass word", number);
            ASSERT_TRUE(opened.ok()) << length << ' ' << opened.message;
            EXPECT_EQ(opened.value, data) << length;
        }
    }
}

TEST(CipherEnvelope, TheHeaderHoldsVersionAlgorithmAndIterationCount) {
    const Bytes envelope = Decoded(Seal(BytesOf("abc"), 20));
    // Byte 0 is the format version, byte 1 the algorithm number, and bytes 2 to 5 the count, most
    // significant byte first.
    EXPECT_EQ(envelope[0], kEnvelopeVersion);
    EXPECT_EQ(envelope[1], 20);
    EXPECT_EQ(Bytes(envelope.begin() + 2, envelope.begin() + 6), (Bytes{0, 0, 0, kFastIterations}));
}

TEST(CipherEnvelope, TwoEncryptionsOfOneTextDiffer) {
    for (const CipherAlgorithmInfo& algorithm : CipherAlgorithms()) {
        const Bytes first = Decoded(Seal(BytesOf("same text"), algorithm.number));
        const Bytes second = Decoded(Seal(BytesOf("same text"), algorithm.number));
        EXPECT_NE(first, second) << algorithm.name;
        // New salt, so new keys: the cipher texts themselves differ, not only the salts.
        EXPECT_NE(Bytes(first.begin() + 22, first.end()), Bytes(second.begin() + 22, second.end()))
            << algorithm.name;
    }
}

TEST(CipherEnvelope, AWrongPasswordFailsForEveryAlgorithm) {
    for (const CipherAlgorithmInfo& algorithm : CipherAlgorithms()) {
        const Text sealed = Seal(BytesOf("secret"), algorithm.number, "right");
        // Changed case, a trailing space, a prefix and another Chinese text: each must be refused
        // rather than opened into noise.
        for (const Text& wrong : {Text("Right"), Text("right "), Text("righ"), L("加密解密的密码")}) {
            CipherOutcome<Bytes> opened = OpenEnvelope(sealed, wrong, algorithm.number);
            // A wrong password and changed bytes share one error, and nothing that was opened is
            // handed back.
            EXPECT_EQ(opened.error, CipherError::WrongPasswordOrChanged) << algorithm.name;
            EXPECT_TRUE(opened.value.empty());
            EXPECT_FALSE(opened.message.empty());
        }
    }
}

TEST(CipherEnvelope, EveryFlippedByteIsRefused) {
    for (int number : {6, 11, 13, 17}) {
        // The 21-byte text seals to 21 + 54 = 75 bytes, and each of those bytes is flipped once in
        // its lowest bit and once in its highest.
        const Bytes envelope = Decoded(Seal(BytesOf("twenty-one byte text."), number));
        for (std::size_t i = 0; i < envelope.size(); ++i) {
            for (std::uint8_t mask : {0x01, 0x80}) {
                // A high bit in the count field only makes the test wait for millions of iterations.
                if (i >= 2 && i < 6 && mask == 0x80) continue;
                Bytes changed = envelope;
                // Flipping the count's low bit, for example 3 to 2 iterations, derives other keys,
                // so it must fail just like a flipped salt or tag byte.
                changed[i] ^= mask;
                CipherOutcome<Bytes> opened = OpenEnvelope(Encoded(changed), "pass word", number);
                EXPECT_FALSE(opened.ok()) << "algorithm " << number << ", byte " << i;
                EXPECT_TRUE(opened.value.empty());
            }
        }
    }
}

TEST(CipherEnvelope, AChangedCharacterOfTheTextIsRefused) {
    const Text sealed = Seal(BytesOf("a text of some length"), 1);
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        Text changed = sealed;
        // Every Base64 character is swapped for another one from the alphabet: 'A' becomes 'B' and
        // any other character becomes 'A'.
        changed[i] = changed[i] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(OpenEnvelope(changed, "pass word", 1).ok()) << i;
    }
    // The envelope here is 21 + 54 = 75 bytes, which is 100 characters with no padding. So
    // dropping the last four characters removes exactly three tag bytes, and "AAAA" appends three
    // zero bytes.
    EXPECT_FALSE(OpenEnvelope(sealed.substr(0, sealed.size() - 4), "pass word", 1).ok());
    EXPECT_FALSE(OpenEnvelope(sealed + "AAAA", "pass word", 1).ok());
}

TEST(CipherEnvelope, WrappedAndIndentedTextOpens) {
    const Bytes data = BytesOf(std::string(500, 'x'));
    const Text sealed = Seal(data, 18);
    Text wrapped = "  ";
    // A CR, LF, tab and space follow every 64 characters, with spaces before the text and a
    // newline after it, so opening must skip whitespace wherever it stands. The 554 bytes here
    // give 740 characters in 12 pieces.
    for (std::size_t i = 0; i < sealed.size(); i += 64) wrapped += sealed.substr(i, 64) + "\r\n\t ";
    wrapped += "\n";
    CipherOutcome<Bytes> opened = OpenEnvelope(wrapped, "pass word", 18);
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.value, data);
}

TEST(CipherEnvelope, TextsThatAreNoEnvelopeSayWhy) {
    const Bytes envelope = Decoded(Seal(BytesOf("abc"), 17));

    // Each copy changes one header field of a valid envelope, so only that field differs from an
    // envelope that opens.
    Bytes otherVersion = envelope;
    otherVersion[0] = 2;
    Bytes hugeCount = envelope;
    hugeCount[2] = hugeCount[3] = hugeCount[4] = hugeCount[5] = 0xff;  // would run for hours
    Bytes zeroCount = envelope;
    zeroCount[2] = zeroCount[3] = zeroCount[4] = zeroCount[5] = 0;
    Bytes numberFourteen = envelope;
    numberFourteen[1] = 14;

    const struct {
        Text text;
        CipherError error;
    } cases[] = {
        {"", CipherError::NotCipherText},
        {L("欲加密解密的原文"), CipherError::NotCipherText},
        {"not base64!", CipherError::NotCipherText},
        {Encoded(Bytes(envelope.begin(), envelope.begin() + 53)), CipherError::NotCipherText},
        {Encoded(otherVersion), CipherError::UnsupportedVersion},
        {Encoded(hugeCount), CipherError::TooManyIterations},
        {Encoded(zeroCount), CipherError::NotCipherText},
        {Encoded(numberFourteen), CipherError::NotCipherText},
    };
    // 53 bytes is one short of the 54 that the header and tag need, so it is no envelope. A zero
    // count and the unassigned number 14 also count as no envelope, while another version and a
    // huge count each get an error of their own.
    for (const auto& c : cases) {
        CipherOutcome<Bytes> opened = OpenEnvelope(c.text, "pass word", 17);
        EXPECT_EQ(opened.error, c.error) << c.text;
        EXPECT_FALSE(opened.message.empty());
    }
}

// A text of Base64 whose header asks for `iterations`.
Text WithIterations(const Text& sealed, unsigned iterations) {
    Bytes envelope = Decoded(sealed);
    // Written big-endian, most significant byte first: 600000 becomes 00 09 27 C0. Only the header
    // changes, so the tag no longer matches, and the errors these tests expect must be reported
    // before any check of the tag.
    for (int i = 0; i < 4; ++i) envelope[2 + i] = static_cast<std::uint8_t>(iterations >> (24 - 8 * i));
    return Encoded(envelope);
}

TEST(CipherEnvelope, CountsFarAboveTheProgramsOwnAreRefusedAtOnce) {
    const Text sealed = Seal(BytesOf("abc"), 17);
    // The lowest refused count and two far above it. Each must be refused at once, and with a
    // message different from the one for a text that is no envelope.
    for (unsigned iterations : {kEnvelopeMaxIterations + 1, 10'000'000u, 0xFFFFFFFFu}) {
        const CipherOutcome<Bytes> opened = OpenEnvelope(WithIterations(sealed, iterations), "pass word", 17);
        EXPECT_EQ(opened.error, CipherError::TooManyIterations) << iterations;
        EXPECT_EQ(opened.message, CipherErrorMessage(CipherError::TooManyIterations));
    }
    EXPECT_EQ(kEnvelopeMaxIterations, 16 * kEnvelopeIterations);
    EXPECT_NE(CipherErrorMessage(CipherError::TooManyIterations),
              CipherErrorMessage(CipherError::NotCipherText));
}

TEST(CipherEnvelope, TheKeyDerivationStopsWhenAsked) {
    // The largest count that is opened: without the stop it would run for seconds.
    const Text heavy = WithIterations(Seal(BytesOf("abc"), 17), kEnvelopeMaxIterations);
    std::stop_source stop;
    // A stop is asked before the call, so both directions must return Stopped even for the largest
    // allowed count.
    stop.request_stop();
    EXPECT_EQ(OpenEnvelope(heavy, "pass word", 17, stop.get_token()).error, CipherError::Stopped);
    EXPECT_EQ(SealEnvelope(BytesOf("abc"), "pw", 17, kEnvelopeMaxIterations, stop.get_token()).error,
              CipherError::Stopped);

    std::stop_source later;
    // Asks to stop about 50 ms into the open, so the derivation must look at the token while it
    // runs. join runs before `later` goes out of scope.
    std::thread asker([&later] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        later.request_stop();
    });
    EXPECT_EQ(OpenEnvelope(heavy, "pass word", 17, later.get_token()).error, CipherError::Stopped);
    asker.join();
}

TEST(CipherEnvelope, TheKeyDerivationIsPbkdf2HmacSha256) {
    const std::uint8_t salt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (unsigned iterations : {1u, 2u, 8191u, 8192u, 20000u}) {
        std::array<std::uint8_t, 32> ours{};
        // A default-constructed token never asks to stop, so the derivation must finish and return
        // true.
        ASSERT_TRUE(DeriveEnvelopeMasterKey(ours, "pass word", salt, iterations, {}));
        std::array<std::uint8_t, 32> reference{};
        // Crypto++'s own PBKDF2 with HMAC-SHA256, given purpose byte 0, the 9 bytes of "pass
        // word", the same 16-byte salt and the same count. The counts include both sides of 8192.
        CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256>().DeriveKey(
            reference.data(), reference.size(), 0, reinterpret_cast<const CryptoPP::byte*>("pass word"), 9,
            salt, sizeof salt, iterations);
        EXPECT_EQ(ours, reference) << iterations;
    }
}

TEST(CipherEnvelope, AnotherAlgorithmsTextNamesThatAlgorithm) {
    const Text sealed = Seal(BytesOf("abc"), 20);
    // The header says 20 but 17 is asked for, and the refusal must name the header's algorithm,
    // Twofish.
    CipherOutcome<Bytes> opened = OpenEnvelope(sealed, "pass word", 17);
    EXPECT_EQ(opened.error, CipherError::AlgorithmMismatch);
    EXPECT_NE(opened.message.find("Twofish"), std::string::npos) << opened.message;
}

TEST(CipherEnvelope, AnEmptyPasswordOrUnknownNumberIsRefused) {
    EXPECT_EQ(SealEnvelope(BytesOf("abc"), "", 1, kFastIterations).error, CipherError::EmptyPassword);
    EXPECT_EQ(OpenEnvelope(Seal(BytesOf("abc"), 1), "", 1).error, CipherError::EmptyPassword);
    // 0 and -1 lie below the numbers, 22 lies past the last one, and 14 has no envelope. Opening
    // with a wrong password still reports the unknown number, so the number is checked first.
    for (int number : {0, 14, 22, -1}) {
        EXPECT_EQ(SealEnvelope(BytesOf("abc"), "pw", number, kFastIterations).error,
                  CipherError::UnknownAlgorithm);
        EXPECT_EQ(OpenEnvelope(Seal(BytesOf("abc"), 1), "pw", number).error, CipherError::UnknownAlgorithm);
    }
}

TEST(CipherEnvelope, AnEmptyByteSetRoundTrips) {
    // An empty input seals to the 54-byte minimum, the size that the truncation case refuses at
    // 53.
    CipherOutcome<Bytes> opened = OpenEnvelope(Seal(Bytes{}, 5), "pass word", 5);
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_TRUE(opened.value.empty());
}

}  // namespace
