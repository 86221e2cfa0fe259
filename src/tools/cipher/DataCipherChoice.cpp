/*
 * Routes the page's list index to one of two cipher paths. Index 13 goes to the hex RC4 text.
 * Every other index from 0 to 20 goes to the envelope with algorithm number index + 1. Both
 * directions refuse an empty password before choosing a path.
 */
#include "tools/cipher/DataCipherChoice.h"

#include <crypto++/misc.h>

#include "tools/cipher/CipherAlgorithms.h"
#include "tools/cipher/CipherEnvelope.h"
#include "tools/cipher/DataCipherE4aRc4.h"

namespace tvr {

namespace {

constexpr std::string_view kE4aRc4Item = "E4A-RC4";

// Example: index 16 is number 17, Rijndael_AES; index 12 is number 13, RC4.
bool IsEnvelopeIndex(int listIndex) {
    return listIndex >= 0 && listIndex < kDataCipherListSize && listIndex != kE4aRc4ListIndex;
}

}  // namespace

std::string_view DataCipherListItem(int listIndex) {
    if (listIndex == kE4aRc4ListIndex) return kE4aRc4Item;
    // An index out of range gives an empty item.
    const CipherAlgorithmInfo* info =
        IsEnvelopeIndex(listIndex) ? FindCipherAlgorithm(listIndex + 1) : nullptr;
    return info ? info->name : std::string_view{};
}

CipherOutcome<Text> EncryptForListIndex(int listIndex, const Text& input, const Text& password,
                                        std::stop_token stop) {
    if (password.empty()) return CipherFailure<Text>(CipherError::EmptyPassword);
    if (listIndex == kE4aRc4ListIndex) return E4aRc4Encrypt(input, password);
    if (!IsEnvelopeIndex(listIndex)) return CipherFailure<Text>(CipherError::UnknownAlgorithm);
    // Sealed straight from the text's bytes: no copy of the plain text is made.
    const std::span<const std::uint8_t> plain(reinterpret_cast<const std::uint8_t*>(input.data()),
                                              input.size());
    return SealEnvelope(plain, password, listIndex + 1, kEnvelopeIterations, stop);
}

CipherOutcome<Text> DecryptForListIndex(int listIndex, const Text& input, const Text& password,
                                        std::stop_token stop) {
    if (password.empty()) return CipherFailure<Text>(CipherError::EmptyPassword);
    if (listIndex == kE4aRc4ListIndex) return E4aRc4Decrypt(input, password);
    if (!IsEnvelopeIndex(listIndex)) return CipherFailure<Text>(CipherError::UnknownAlgorithm);
    CipherOutcome<Bytes> opened = OpenEnvelope(input, password, listIndex + 1, stop);
    // Error and message are moved across as they are; the value is filled only on success.
    CipherOutcome<Text> outcome{{}, opened.error, std::move(opened.message)};
    if (opened.ok()) outcome.value = TextFromBytes(opened.value);
    // The plain bytes are a text now; the caller wipes that one.
    CryptoPP::SecureWipeArray(opened.value.data(), opened.value.size());
    return outcome;
}

}  // namespace tvr
