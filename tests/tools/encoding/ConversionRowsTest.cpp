/*
 * Checks the rows that ConversionRows builds for each ConversionTool: their labels, their results,
 * their order and the picture each row carries. Captions and Labels turn the rows back into UTF-8,
 * so whole lists can be compared with readable literals. Several tests index rows by position and
 * pass one tool's row result into another tool's call, to show that the decode rows undo the
 * encode rows. ResultOfCaption, which takes back the part of a caption after its first colon, is
 * checked last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/Rc4.h"
#include "support/LocalText.h"
#include "tools/encoding/ConversionRows.h"

using namespace tvr;

namespace {

// Captions (label and result) of the rows, back in UTF-8 for readable failures.
std::vector<std::string> Captions(ConversionTool tool, std::string_view text) {
    std::vector<std::string> captions;
    for (const ConversionRow& row : ConversionRows(tool, text))
        captions.push_back(LocalToUtf8(row.Caption()));
    return captions;
}

// Any input serves here, since only the label of each row is read.
std::vector<std::string> Labels(ConversionTool tool) {
    std::vector<std::string> labels;
    for (const ConversionRow& row : ConversionRows(tool, "x")) labels.push_back(LocalToUtf8(row.label));
    return labels;
}

TEST(ConversionRows, NumberBaseRowsOf255) {
    // Each row reads "255" in its own base and does not reject digits outside it. Octal 255 is
    // 2·64+5·8+5 = 173, hex 255 is 597, and base 36 gives 2·1296+5·36+5 = 2777. The binary row
    // weighs the same digits by 4, 2 and 1: 2·4+5·2+5 = 23. Going the other way, 255 = 7·36+3
    // gives "73".
    const std::vector<std::string> expected = {
        "进制_二到十：23",
        "进制_八到十：173",
        "进制_十到八：377",
        "进制_十到二：11111111",
        "进制_十到十六_前端自动补零：000000FF",
        "进制_十到十六：FF",
        "进制_十六到十：597",
        "进制_三十六到十：2777",
        "进制_十到三十六：73",
    };
    EXPECT_EQ(Captions(ConversionTool::kNumberBases, "255"), expected);
}

TEST(ConversionRows, NumberBaseRowsReadTheLeadingNumber) {
    const auto five = Captions(ConversionTool::kNumberBases, "5");
    // The base-36 row pads to at least two digits, so 5 shows as "05" and 0 as "00", while the
    // octal row of 0 is empty.
    EXPECT_EQ(five[8], "进制_十到三十六：05");
    const auto zero = Captions(ConversionTool::kNumberBases, "0");
    EXPECT_EQ(zero[2], "进制_十到八：");
    EXPECT_EQ(zero[8], "进制_十到三十六：00");
    // Decimal rows take the leading number and ignore what follows it.
    const auto mixed = Captions(ConversionTool::kNumberBases, " -2.9e0abc");
    // -2 is shown as a 64-bit two's complement: sixty-three ones, then a zero.
    EXPECT_EQ(mixed[3], "进制_十到二：" + std::string(63, '1') + "0");  // -2.9 truncated to -2
    EXPECT_EQ(mixed[5], "进制_十到十六：FFFFFFFFFFFFFFFE");
    const auto none = Captions(ConversionTool::kNumberBases, "abc");
    // Text with no leading number reads as 0, which the binary row prints as "0" and the hex row
    // as nothing.
    EXPECT_EQ(none[3], "进制_十到二：0");
    EXPECT_EQ(none[5], "进制_十到十六：");
    // A number beyond 32 bits keeps its low 32 bits; beyond 64 bits the integer stops at the limit.
    EXPECT_EQ(Captions(ConversionTool::kNumberBases, "4294967297")[3], "进制_十到二：1");
    EXPECT_EQ(Captions(ConversionTool::kNumberBases, "99999999999999999999")[5],
              "进制_十到十六：7FFFFFFFFFFFFFFF");
    // 1e400 is beyond the range of a double, and its binary row shows 0 rather than the limit seen
    // above.
    EXPECT_EQ(Captions(ConversionTool::kNumberBases, "1e400")[3], "进制_十到二：0");
}

TEST(ConversionRows, DigestRowsOfAbc) {
    const std::vector<std::string> expected = {
        "校验_取md5：900150983cd24fb0d6963f7d28e17f72",
        "校验_取md4：a448017aaf21d8525fc10ae87aa6729d",
        "校验_取md2：da853b0d3f88d99b30283a69e6ded6bb",
        "校验_取rc4：cgd",
        "校验_取sha1：a9993e364706816aba3e25717850c26c9cd0d89d",
        "校验_取crc32：352441C2",
        "校验_"
        "取sha512：ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3"
        "feeb"
        "bd454d4423643ce80e2a9ac94fa54ca49f",
        "校验_取sha256：ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
        "校验_取md5_文本：900150983cd24fb0d6963f7d28e17f72",
        "校验_取hmac_md5：dd2701993d29fdd0b032c233cec63403",
    };
    EXPECT_EQ(Captions(ConversionTool::kDigests, "abc"), expected);
    // The CRC-32 row drops leading zeros, so this value shows six hex digits, not eight.
    EXPECT_EQ(Captions(ConversionTool::kDigests, "ae")[5], "校验_取crc32：E7DDCE");
    for (const ConversionRow& row : ConversionRows(ConversionTool::kDigests, "abc"))
        EXPECT_EQ(row.picture, kPictureTwoPages);
}

TEST(ConversionRows, QuoteRowsWrapBothResultsInQuotes) {
    // The first row turns each plain quote into “+#引号+” and wraps the whole result in quotes. The
    // second row reads that form back.
    const auto rows = Captions(ConversionTool::kQuoteConversion, "a\"b");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "文本→易语言文本：\"a“+#引号+”b\"");
    EXPECT_EQ(rows[1], "易语言文本→文本：\"a\"b\"");
    EXPECT_EQ(Captions(ConversionTool::kQuoteConversion, L("a“+#引号+”b"))[1], "易语言文本→文本：\"a\"b\"");
}

// The order matters, because other tests pick rows by index: 0 and 1 are URL, 2 is RC4, 3 is
// Base64 and 4 is simplified-to-traditional.
TEST(ConversionRows, EncodeAndDecodeRowsInTableOrder) {
    const std::vector<std::string> encode = {
        "URL编码（GBK）：", "URL编码（UTF-8）：", "RC4加密：",        "BASE编码：",
        "简体到繁体：：",   "BIG5到简体：",       "BIG5到繁体：",     "ansi到usc2：",
        "GB2312转UTF8：",   "ansi转unicede：",    "unicede到utf-8：", "ansi到unicede_str：",
    };
    const std::vector<std::string> decode = {
        "URL解码（GBK）：", "URL解码（UTF-8）：", "RC4解密：",        "BASE解码：",
        "繁体到简体：",     "简体到BIG5：",       "繁体到BIG5：",     "usc2到ansi：",
        "utf8转gb2312：",   "unicede转ansi：",    "utf-8到unicede：", "unicede到ansi_str：",
    };
    EXPECT_EQ(Labels(ConversionTool::kEncodeAll), encode);
    EXPECT_EQ(Labels(ConversionTool::kDecodeAll), decode);
    // Encode rows carry the text-page picture and decode rows the empty-page one. The clear tool
    // yields no rows at all.
    for (const ConversionRow& row : ConversionRows(ConversionTool::kEncodeAll, "x"))
        EXPECT_EQ(row.picture, kPictureTextPage);
    for (const ConversionRow& row : ConversionRows(ConversionTool::kDecodeAll, "x"))
        EXPECT_EQ(row.picture, kPictureEmptyPage);
    EXPECT_TRUE(ConversionRows(ConversionTool::kClear, "x").empty());
}

TEST(ConversionRows, Rc4RowsShowTheirBytesAsText) {
    // The empty key runs the keystream 02 05 07 ...; the shown text ends at the
    // first zero byte, here where 0x05 meets the keystream's 0x05.
    EXPECT_EQ(Captions(ConversionTool::kEncodeAll, "abc")[2], "RC4加密：cgd");
    // The literal is split because a \x escape takes every hex digit that follows, and "b" would
    // join "\x05".
    EXPECT_EQ(Captions(ConversionTool::kEncodeAll,
                       "a\x05"
                       "b")[2],
              "RC4加密：c");
    // The decode row takes its own key, so it undoes that key and not the encode row.
    const Text text = L("汉字 ok");
    const Bytes cipher = Rc4TransformBytes(text, kDecodeRowRc4Key);
    const Text cipherText(cipher.begin(), cipher.end());
    // The shown text ends at the first zero byte, so the cipher must hold none for the decode row
    // to see all of it.
    ASSERT_EQ(cipherText.find('\0'), Text::npos);
    EXPECT_EQ(ConversionRows(ConversionTool::kDecodeAll, cipherText)[2].result, text);
    const Text encoded = ConversionRows(ConversionTool::kEncodeAll, text)[2].result;
    // The encode row's result was made with another key, so decoding it does not give the input
    // back.
    EXPECT_NE(ConversionRows(ConversionTool::kDecodeAll, encoded)[2].result, text);
}

TEST(ConversionRows, E4aLiteralRows) {
    // Escaping doubles the backslash, escapes the quote and turns "\r\n" into a single "\n".
    // Unescaping turns "\n" back into "\r\n".
    const auto escaped = Captions(ConversionTool::kE4aLiteral, "a\"b\\\r\n");
    ASSERT_EQ(escaped.size(), 2u);
    EXPECT_EQ(escaped[0], "E4A文本→源文本：a\\\"b\\\\\\n");
    const auto unescaped = Captions(ConversionTool::kE4aLiteral, "a\\\"b\\\\\\n");
    EXPECT_EQ(unescaped[1], "源文本→E4A文本：a\"b\\\r\n");
    for (const ConversionRow& row : ConversionRows(ConversionTool::kE4aLiteral, "x"))
        EXPECT_EQ(row.picture, kPictureTextPage);
}

TEST(ConversionRows, EncodeRowsOfAChineseText) {
    // Every byte is percent-encoded, ASCII too: 汉 is BA BA in GBK and E6 B1 89 in UTF-8, and "a"
    // is 61. The Base64 of BA BA 61 is "urph".
    const auto rows = Captions(ConversionTool::kEncodeAll, L("汉a"));
    EXPECT_EQ(rows[0], "URL编码（GBK）：%BA%BA%61");
    EXPECT_EQ(rows[1], "URL编码（UTF-8）：%E6%B1%89%61");
    EXPECT_EQ(rows[3], "BASE编码：urph");
    // The label itself ends in two colons, so the caption shows both before the result.
    EXPECT_EQ(rows[4], "简体到繁体：：漢a");
    EXPECT_EQ(rows[7], "ansi到usc2：%u6C49a");
    // 27721 is 0x6C49, the code of 汉. The references are written with no closing semicolon.
    EXPECT_EQ(rows[11], "ansi到unicede_str：&#27721&#97");
    // UTF-16 bytes shown as a text end at the first zero byte: 49 6C 61 00.
    EXPECT_EQ(rows[9], "ansi转unicede：Ila");
}

TEST(ConversionRows, DecodeRowsUndoTheEncodeRows) {
    const Text text = L("漢字 ok");
    const auto encoded = ConversionRows(ConversionTool::kEncodeAll, text);
    // Feeds one encode row's result into the decode tool and returns the chosen decode row. Only
    // pairs whose round trip holds are checked below.
    const auto decodedFrom = [&](std::size_t encodeRow, std::size_t decodeRow) {
        return ConversionRows(ConversionTool::kDecodeAll, encoded[encodeRow].result)[decodeRow].result;
    };
    EXPECT_EQ(decodedFrom(0, 0), text);    // URL (GBK)
    EXPECT_EQ(decodedFrom(1, 1), text);    // URL (UTF-8)
    EXPECT_EQ(decodedFrom(3, 3), text);    // Base64
    EXPECT_EQ(decodedFrom(7, 7), text);    // escape() and its unescape
    EXPECT_EQ(decodedFrom(8, 8), text);    // UTF-8 and back
    EXPECT_EQ(decodedFrom(11, 11), text);  // numeric references
    // Decode row 4 turns traditional characters in the raw input into simplified ones.
    EXPECT_EQ(ConversionRows(ConversionTool::kDecodeAll, text)[4].result, L("汉字 ok"));
}

// Empty input still yields all twelve rows, each with an empty result.
TEST(ConversionRows, EmptyInputGivesEveryRowWithEmptyResults) {
    for (const ConversionTool tool : {ConversionTool::kEncodeAll, ConversionTool::kDecodeAll}) {
        const auto rows = ConversionRows(tool, "");
        EXPECT_EQ(rows.size(), 12u);
        for (const ConversionRow& row : rows) EXPECT_EQ(row.result, "") << LocalToUtf8(row.label);
    }
    const auto digests = Captions(ConversionTool::kDigests, "");
    // The MD5 row still hashes the empty input, while the RC4 and CRC-32 rows stay empty.
    EXPECT_EQ(digests[0], "校验_取md5：d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(digests[3], "校验_取rc4：");
    EXPECT_EQ(digests[5], "校验_取crc32：");
    EXPECT_EQ(Captions(ConversionTool::kNumberBases, "")[0], "进制_二到十：0");
}

TEST(ConversionRows, ClickedRowGivesTheTextAfterTheFirstColon) {
    // Only the first colon is cut, so a second one stays in the result. Without any colon the
    // whole caption comes back, and a colon at the end gives an empty result.
    EXPECT_EQ(ResultOfCaption(L("简体到繁体：：漢")), L("：漢"));
    EXPECT_EQ(ResultOfCaption(L("进制_十到八：377")), "377");
    EXPECT_EQ(ResultOfCaption("no colon"), "no colon");
    EXPECT_EQ(ResultOfCaption(L("进制_十到八：")), "");
}

}  // namespace
