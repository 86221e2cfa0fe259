/*
 * Seals bytes into a password-protected Base64 envelope and opens it again. The envelope is a
 * 22-byte header, then cipher text as long as the data, then a 32-byte HMAC-SHA256 tag over header
 * and cipher text. The header holds the version, the algorithm number, a big-endian PBKDF2 count
 * and a random 16-byte salt. Both directions run DeriveKeys, which stretches the password with
 * DeriveEnvelopeMasterKey and expands the result with HKDF into cipher key, MAC key and counter
 * for a KeystreamCipher. Opening checks the header and the tag before it decrypts anything.
 */
#include "tools/cipher/CipherEnvelope.h"

#include <crypto++/hkdf.h>
#include <crypto++/hmac.h>
#include <crypto++/misc.h>
#include <crypto++/osrng.h>
#include <crypto++/secblock.h>
#include <crypto++/sha.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "tools/cipher/CipherAlgorithms.h"
#include "tools/cipher/CipherBase64.h"
#include "tools/cipher/CipherLargeBuffer.h"

namespace tvr {

namespace {

using CryptoPP::byte;
using CryptoPP::SecByteBlock;

constexpr std::size_t kSaltLength = 16;
constexpr std::size_t kHeaderLength = 1 + 1 + 4 + kSaltLength;  // version, algorithm, iterations, salt
constexpr std::size_t kTagLength = CryptoPP::SHA256::DIGESTSIZE;
constexpr std::size_t kMasterKeyLength = 32;
constexpr std::size_t kMacKeyLength = 32;
// 65535 is a multiple of three, so every full flush of the staging buffer meets
// AppendCipherBase64's rule and only the final append has a remainder.
constexpr std::size_t kStagingLength = 3 * 21845;  // Base64 takes whole groups of three
constexpr char kKeyInfo[] = "tavrin cipher envelope v1";

struct EnvelopeKeys {
    SecByteBlock cipherKey;
    SecByteBlock macKey;
    SecByteBlock counter;
};

// One slow PBKDF2 run for a 32-byte master key, then HKDF splits it: asking
// PBKDF2 itself for more than one hash length would repeat all iterations.
// Nothing when stopped.
std::optional<EnvelopeKeys> DeriveKeys(const Text& password, const byte* salt, unsigned iterations,
                                       const CipherAlgorithmInfo& algorithm, std::stop_token stop) {
    SecByteBlock master(kMasterKeyLength);
    if (!DeriveEnvelopeMasterKey(std::span<std::uint8_t, kMasterKeyLength>(master.data(), kMasterKeyLength),
                                 password, std::span<const std::uint8_t>(salt, kSaltLength), iterations,
                                 stop))
        return std::nullopt;

    // sizeof kKeyInfo counts the terminating zero, and that last slot is overwritten with the
    // algorithm number. Each algorithm therefore draws different key material from the same master
    // key.
    byte info[sizeof kKeyInfo];
    std::memcpy(info, kKeyInfo, sizeof kKeyInfo - 1);
    info[sizeof kKeyInfo - 1] = static_cast<byte>(algorithm.number);

    // Example for AES (number 17): 32 + 32 + 16 = 80 bytes, split as cipher key 0-31, MAC key
    // 32-63 and counter 64-79. For RC4 the counter is empty.
    SecByteBlock material(algorithm.keyLength + kMacKeyLength + algorithm.blockSize);
    CryptoPP::HKDF<CryptoPP::SHA256>().DeriveKey(material.data(), material.size(), master.data(),
                                                 master.size(), nullptr, 0, info, sizeof info);
    EnvelopeKeys keys;
    const byte* next = material.data();
    keys.cipherKey.Assign(next, algorithm.keyLength);
    next += algorithm.keyLength;
    keys.macKey.Assign(next, kMacKeyLength);
    next += kMacKeyLength;
    keys.counter.Assign(next, algorithm.blockSize);
    return keys;
}

// Recomputes HMAC-SHA256 over header and cipher text and compares it with the stored 32-byte tag.
bool TagMatches(const SecByteBlock& macKey, const byte* data, std::size_t length, const byte* tag) {
    CryptoPP::HMAC<CryptoPP::SHA256> mac(macKey.data(), macKey.size());
    return mac.VerifyDigest(tag, data, length);
}

}  // namespace

bool DeriveEnvelopeMasterKey(std::span<std::uint8_t, 32> key, std::string_view password,
                             std::span<const std::uint8_t> salt, unsigned iterations, std::stop_token stop) {
    constexpr unsigned kIterationsBetweenStopChecks = 8192;
    // RFC 8018: T1 = U1 ^ U2 ^ ... ^ Uc, U1 = PRF(P, S || INT(1)), Ui = PRF(P, U(i-1)).
    CryptoPP::HMAC<CryptoPP::SHA256> prf(reinterpret_cast<const byte*>(password.data()), password.size());
    SecByteBlock u(CryptoPP::SHA256::DIGESTSIZE);
    const byte blockIndex[4] = {0, 0, 0, 1};
    prf.Update(salt.data(), salt.size());
    prf.Update(blockIndex, sizeof blockIndex);
    // Final also returns prf to its keyed start, so each later Update and Final pair computes a
    // fresh PRF(P, U).
    prf.Final(u.data());
    std::memcpy(key.data(), u.data(), key.size());
    // Counts of 1 and 0 both leave key = U1; callers keep the count at 1 or more. At 600000
    // iterations, stop is checked at i = 8192, 16384, ... 598016, which is 73 times, and once more
    // after the loop.
    for (unsigned i = 1; i < iterations; ++i) {
        if (i % kIterationsBetweenStopChecks == 0 && stop.stop_requested()) {
            // The partly computed key is wiped before the stop is reported.
            CryptoPP::SecureWipeArray(key.data(), key.size());
            return false;
        }
        prf.Update(u.data(), u.size());
        prf.Final(u.data());
        CryptoPP::xorbuf(key.data(), u.data(), key.size());
    }
    return !stop.stop_requested();
}

CipherOutcome<Text> SealEnvelope(std::span<const std::uint8_t> data, const Text& password,
                                 int algorithmNumber, unsigned iterations, std::stop_token stop) {
    const CipherAlgorithmInfo* algorithm = FindCipherAlgorithm(algorithmNumber);
    // A count out of range throws. An unknown algorithm or an empty password come back as outcomes
    // with messages.
    if (iterations == 0 || iterations > kEnvelopeMaxIterations)
        throw std::invalid_argument("PBKDF2 iteration count out of range");
    if (!algorithm) return CipherFailure<Text>(CipherError::UnknownAlgorithm);
    if (password.empty()) return CipherFailure<Text>(CipherError::EmptyPassword);

    // The envelope goes through a small staging buffer straight into Base64:
    // no second copy of a large text is made.
    byte header[kHeaderLength];
    header[0] = kEnvelopeVersion;
    header[1] = static_cast<byte>(algorithm->number);
    CryptoPP::PutWord(false, CryptoPP::BIG_ENDIAN_ORDER, header + 2, CryptoPP::word32{iterations});
    byte* salt = header + 6;
    // A fresh salt on each seal changes keys and counter, so sealing the same data twice gives
    // different texts.
    CryptoPP::OS_GenerateRandomBlock(false, salt, kSaltLength);

    const std::optional<EnvelopeKeys> derived = DeriveKeys(password, salt, iterations, *algorithm, stop);
    if (!derived) return CipherFailure<Text>(CipherError::Stopped);
    const EnvelopeKeys& keys = *derived;
    KeystreamCipher keystream(algorithm->number, keys.cipherKey, keys.counter);
    CryptoPP::HMAC<CryptoPP::SHA256> mac(keys.macKey.data(), keys.macKey.size());

    CipherOutcome<Text> outcome;
    Text& text = outcome.value;
    // This is the Base64 length of the whole envelope. For 10 data bytes, 22 + 10 + 32 = 64 bytes
    // give (64 + 2) / 3 * 4 = 88 characters.
    text.reserve((kHeaderLength + data.size() + kTagLength + 2) / 3 * 4);
    PreferHugePages(text.data(), text.capacity());
    std::vector<byte> staging(kStagingLength);
    std::memcpy(staging.data(), header, kHeaderLength);
    mac.Update(header, kHeaderLength);
    std::size_t held = kHeaderLength;
    // Each piece fills the staging buffer up to its end. The MAC is taken over the cipher text,
    // not the plain text, after the header already went into both the buffer and the MAC.
    for (std::size_t done = 0; done < data.size();) {
        const std::size_t piece = std::min(kStagingLength - held, data.size() - done);
        keystream.Process(data.data() + done, staging.data() + held, piece);
        mac.Update(staging.data() + held, piece);
        held += piece;
        done += piece;
        if (held == kStagingLength) {
            AppendCipherBase64(text, staging.data(), held);
            held = 0;
        }
    }
    byte tag[kTagLength];
    mac.Final(tag);
    // The tag bytes follow the cipher text in the same buffer, so a tag split by a flush stays in
    // order. held is at least 1 when the final append runs.
    for (byte b : tag) {
        if (held == kStagingLength) {
            AppendCipherBase64(text, staging.data(), held);
            held = 0;
        }
        staging[held++] = b;
    }
    AppendCipherBase64(text, staging.data(), held);
    return outcome;
}

CipherOutcome<Bytes> OpenEnvelope(std::string_view text, const Text& password, int algorithmNumber,
                                  std::stop_token stop) {
    const CipherAlgorithmInfo* algorithm = FindCipherAlgorithm(algorithmNumber);
    if (!algorithm) return CipherFailure<Bytes>(CipherError::UnknownAlgorithm);
    if (password.empty()) return CipherFailure<Bytes>(CipherError::EmptyPassword);

    std::optional<Bytes> decoded = DecodeCipherBase64(text);
    // 54 bytes is header plus tag, which is the envelope of empty data.
    if (!decoded || decoded->size() < kHeaderLength + kTagLength)
        return CipherFailure<Bytes>(CipherError::NotCipherText);
    Bytes& envelope = *decoded;
    const byte* header = envelope.data();
    if (header[0] != kEnvelopeVersion) return CipherFailure<Bytes>(CipherError::UnsupportedVersion);
    // A header naming another known algorithm puts that name in the message. A number that no
    // algorithm has means the text is not an envelope.
    if (header[1] != algorithm->number) {
        const CipherAlgorithmInfo* sealedWith = FindCipherAlgorithm(header[1]);
        if (!sealedWith) return CipherFailure<Bytes>(CipherError::NotCipherText);
        return CipherFailure<Bytes>(CipherError::AlgorithmMismatch, sealedWith->name);
    }
    const unsigned iterations =
        CryptoPP::GetWord<CryptoPP::word32>(false, CryptoPP::BIG_ENDIAN_ORDER, header + 2);
    if (iterations == 0) return CipherFailure<Bytes>(CipherError::NotCipherText);
    // This check comes before DeriveKeys, whose PBKDF2 run grows with the count.
    if (iterations > kEnvelopeMaxIterations) return CipherFailure<Bytes>(CipherError::TooManyIterations);

    const std::size_t length = envelope.size() - kHeaderLength - kTagLength;
    const std::optional<EnvelopeKeys> derived =
        DeriveKeys(password, header + 6, iterations, *algorithm, stop);
    if (!derived) return CipherFailure<Bytes>(CipherError::Stopped);
    const EnvelopeKeys& keys = *derived;
    // The tag is checked before decryption, so a wrong password or a changed byte yields no plain
    // text at all.
    if (!TagMatches(keys.macKey, envelope.data(), kHeaderLength + length,
                    envelope.data() + kHeaderLength + length))
        return CipherFailure<Bytes>(CipherError::WrongPasswordOrChanged);

    // Decrypt in place, then drop header and tag: no second copy of a large text.
    byte* cipherText = envelope.data() + kHeaderLength;
    // The same key and counter as sealing give the same keystream, and XOR undoes it. Process
    // accepts in and out as the same buffer.
    KeystreamCipher(algorithm->number, keys.cipherKey, keys.counter).Process(cipherText, cipherText, length);
    envelope.erase(envelope.begin(), envelope.begin() + kHeaderLength);
    // Once the header is erased, the tag is the last 32 bytes, and resize cuts it off.
    envelope.resize(length);

    CipherOutcome<Bytes> outcome;
    outcome.value = std::move(envelope);
    return outcome;
}

}  // namespace tvr
