// The page's choice of cipher by list index.
#include <gtest/gtest.h>

#include "services/Rc4Text.h"
#include "support/LocalText.h"
#include "tools/cipher/CipherBase64.h"
#include "tools/cipher/CipherEnvelope.h"
#include "tools/cipher/DataCipherChoice.h"

using namespace tvr;

namespace {

TEST(DataCipherChoice, ListItemsInOrder) {
    // 21 names in list order; -1 and the list size lie outside the list and must give an empty
    // name.
    const char* const items[kDataCipherListSize] = {
        "Blowfish", "Cast128", "Cast256",      "DES",     "3DES", "Ice",     "ThinIce",
        "Ice2",     "IDEA",    "MARS",         "Misty1",  "RC2",  "RC4",     "E4A-RC4",
        "RC5",      "RC6",     "Rijndael_AES", "Serpent", "TEA",  "Twofish", "gost",
    };
    for (int i = 0; i < kDataCipherListSize; ++i) EXPECT_EQ(DataCipherListItem(i), items[i]) << i;
    EXPECT_EQ(DataCipherListItem(-1), "");
    EXPECT_EQ(DataCipherListItem(kDataCipherListSize), "");
}

TEST(DataCipherChoice, ListIndexIOpensAlgorithmIPlusOne) {
    // Sealed quickly with the algorithm number; opened through the list index.
    for (int index = 0; index < kDataCipherListSize; ++index) {
        // E4A-RC4 would open as number 14, which the envelope refuses; it has its own hex format
        // instead.
        if (index == kE4aRc4ListIndex) continue;
        const Bytes plain{'a', 'b', 0, 'c'};
        // Index 16 (Rijndael_AES) seals as number 17. Two iterations keep the loop quick, since
        // opening reads the count from the header.
        const CipherOutcome<Text> sealed = SealEnvelope(plain, "pw", index + 1, 2);
        ASSERT_TRUE(sealed.ok()) << index;
        const CipherOutcome<Text> opened = DecryptForListIndex(index, sealed.value, "pw");
        ASSERT_TRUE(opened.ok()) << index << ' ' << opened.message;
        EXPECT_EQ(opened.value, "ab") << "the plain bytes end at their first zero byte";
    }
}

TEST(DataCipherChoice, E4aRc4KeepsTheHexFormatOfTheRemoteConfiguration) {
    const Text input = L("配置文本\r\nabc");
    const CipherOutcome<Text> sealed = EncryptForListIndex(kE4aRc4ListIndex, input, "123");
    ASSERT_TRUE(sealed.ok()) << sealed.message;
    // The hex path is deterministic, so sealing through the list equals calling the hex cipher
    // directly with the same text and password.
    EXPECT_EQ(sealed.value, Rc4EncryptToHex(input, "123"));
    const CipherOutcome<Text> opened = DecryptForListIndex(kE4aRc4ListIndex, sealed.value, "123");
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.value, input);
}

TEST(DataCipherChoice, TheProgramSealsWithTheFullIterationCount) {
    const Text input = L("欲加密解密的原文\r\n第二行");
    const Text password = L("密码");
    const CipherOutcome<Text> sealed = EncryptForListIndex(16, input, password);
    ASSERT_TRUE(sealed.ok()) << sealed.message;
    const Bytes envelope = DecodeCipherBase64(sealed.value).value();
    // Index 16 writes number 17 and the program's own count, 0x0927C0, into the header, and the
    // text still opens.
    EXPECT_EQ(envelope[1], 17);
    EXPECT_EQ(Bytes(envelope.begin() + 2, envelope.begin() + 6), (Bytes{0x00, 0x09, 0x27, 0xC0}));  // 600000
    const CipherOutcome<Text> opened = DecryptForListIndex(16, sealed.value, password);
    ASSERT_TRUE(opened.ok()) << opened.message;
    EXPECT_EQ(opened.value, input);
}

TEST(DataCipherChoice, AnEmptyPasswordIsRefusedInBothDirectionsForEveryItem) {
    for (int index = 0; index < kDataCipherListSize; ++index) {
        // The text is no cipher text and the indexes include E4A-RC4, yet the empty password is
        // still the reported error, so it is checked before anything else.
        const CipherOutcome<Text> sealed = EncryptForListIndex(index, "text", "");
        const CipherOutcome<Text> opened = DecryptForListIndex(index, "text", "");
        EXPECT_EQ(sealed.error, CipherError::EmptyPassword) << index;
        EXPECT_EQ(opened.error, CipherError::EmptyPassword) << index;
        EXPECT_EQ(sealed.message, L("请输入加密解密的密码！"));
        EXPECT_TRUE(sealed.value.empty());
    }
}

TEST(DataCipherChoice, AnIndexOutsideTheListIsRefused) {
    // One index below the first and one past the last are refused as unknown algorithms in both
    // directions.
    for (int index : {-1, kDataCipherListSize}) {
        EXPECT_EQ(EncryptForListIndex(index, "text", "pw").error, CipherError::UnknownAlgorithm);
        EXPECT_EQ(DecryptForListIndex(index, "text", "pw").error, CipherError::UnknownAlgorithm);
    }
}

}  // namespace
