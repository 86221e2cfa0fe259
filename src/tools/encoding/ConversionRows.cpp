#include "tools/encoding/ConversionRows.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "services/CodeLiteral.h"
#include "services/CodePages.h"
#include "services/Escapes.h"
#include "services/Hex.h"
#include "services/LocalLiteral.h"
#include "services/Rc4.h"
#include "services/TextSearch.h"
#include "services/TypedNumbers.h"
#include "tools/encoding/Base64.h"
#include "tools/encoding/ByteView.h"
#include "tools/encoding/ChineseScript.h"
#include "tools/encoding/Digests.h"
#include "tools/encoding/NumberBases.h"
#include "tools/encoding/Rc4TextRoutines.h"
#include "tools/encoding/TextEscapes.h"
#include "tools/encoding/UnicodeBytes.h"
#include "tools/encoding/UrlEncoding.h"

namespace tvr {
namespace {

std::string HexOfInt64(std::int64_t value, bool keepZeros) {
    const auto bits = static_cast<std::uint64_t>(value);
    return Int64ToHexText(static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32),
                          keepZeros);
}

// A byte set shown as a text: up to its first zero byte.
Text Shown(const Bytes& bytes) { return bytes.empty() ? Text() : TextFromBytes(bytes); }

std::vector<ConversionRow> QuoteRows(std::string_view text) {
    const Text& quoteWord = LOCAL_TEXT("“+#引号+”");
    return {
        {LOCAL_TEXT("文本→易语言文本："), '"' + ReplaceAllText(text, "\"", quoteWord) + '"',
         kPictureTextPage},
        {LOCAL_TEXT("易语言文本→文本："), '"' + ReplaceAllText(text, quoteWord, "\"") + '"',
         kPictureTextPage},
    };
}

// The labels name the directions the other way round from what each row does;
// users know the rows by these labels.
std::vector<ConversionRow> E4aLiteralRows(std::string_view text) {
    return {
        {LOCAL_TEXT("E4A文本→源文本："), EscapeCodeLiteral(text, true), kPictureTextPage},
        {LOCAL_TEXT("源文本→E4A文本："), EscapeCodeLiteral(text, false), kPictureTextPage},
    };
}

std::vector<ConversionRow> NumberBaseRows(std::string_view text) {
    const std::int64_t integer = LeadingInt64(text);
    return {
        {LOCAL_TEXT("进制_二到十："), std::to_string(BinaryTextToInt(text)), kPictureTextPage},
        {LOCAL_TEXT("进制_八到十："), std::to_string(OctalTextToInt(text)), kPictureTextPage},
        {LOCAL_TEXT("进制_十到八："), IntToOctalText(integer), kPictureTextPage},
        {LOCAL_TEXT("进制_十到二："), IntToBinaryText(TruncatedLow32(LeadingNumber(text))), kPictureTextPage},
        {LOCAL_TEXT("进制_十到十六_前端自动补零："), HexOfInt64(integer, true), kPictureTextPage},
        {LOCAL_TEXT("进制_十到十六："), HexOfInt64(integer, false), kPictureTextPage},
        {LOCAL_TEXT("进制_十六到十："), std::to_string(HexTextToInt64(text)), kPictureTextPage},
        {LOCAL_TEXT("进制_三十六到十："), std::to_string(Base36TextToInt(text)), kPictureTextPage},
        {LOCAL_TEXT("进制_十到三十六："), IntToBase36Text(integer), kPictureTextPage},
    };
}

std::vector<ConversionRow> DigestRows(std::string_view text) {
    const ByteView bytes = BytesOf(text);
    return {
        {LOCAL_TEXT("校验_取md5："), Md5Hex(bytes), kPictureTwoPages},
        {LOCAL_TEXT("校验_取md4："), Md4Hex(bytes), kPictureTwoPages},
        {LOCAL_TEXT("校验_取md2："), Md2Hex(bytes), kPictureTwoPages},
        {LOCAL_TEXT("校验_取rc4："), Shown(Rc4TransformBytes(text, "")), kPictureTwoPages},
        {LOCAL_TEXT("校验_取sha1："), Sha1Hex(bytes), kPictureTwoPages},
        {LOCAL_TEXT("校验_取crc32："), Crc32Hex(bytes), kPictureTwoPages},
        {LOCAL_TEXT("校验_取sha512："), Sha512Hex(bytes), kPictureTwoPages},
        {LOCAL_TEXT("校验_取sha256："), Sha256Hex(bytes), kPictureTwoPages},
        {LOCAL_TEXT("校验_取md5_文本："), Md5OfText(text), kPictureTwoPages},
        {LOCAL_TEXT("校验_取hmac_md5："), HmacMd5Hex(bytes, ""), kPictureTwoPages},
    };
}

std::vector<ConversionRow> EncodeRows(std::string_view text) {
    const ByteView bytes = BytesOf(text);
    return {
        {LOCAL_TEXT("URL编码（GBK）："), UrlEncodeText(text), kPictureTextPage},
        {LOCAL_TEXT("URL编码（UTF-8）："), UrlEncodeText(text, false, true), kPictureTextPage},
        {LOCAL_TEXT("RC4加密："), Shown(Rc4EncryptText(bytes, "")), kPictureTextPage},
        {LOCAL_TEXT("BASE编码："), Base64EncodeBytes(bytes), kPictureTextPage},
        {LOCAL_TEXT("简体到繁体：："), SimplifiedToTraditional(text), kPictureTextPage},
        {LOCAL_TEXT("BIG5到简体："), Big5ToSimplified(text), kPictureTextPage},
        {LOCAL_TEXT("BIG5到繁体："), Big5ToGbk(text), kPictureTextPage},
        {LOCAL_TEXT("ansi到usc2："), JsEscapeText(text), kPictureTextPage},
        {LOCAL_TEXT("GB2312转UTF8："), GbkTextToUtf8(text), kPictureTextPage},
        {LOCAL_TEXT("ansi转unicede："), Shown(GbkToUtf16Bytes(text)), kPictureTextPage},
        {LOCAL_TEXT("unicede到utf-8："), Shown(Utf16BytesToUtf8(Bytes(bytes.begin(), bytes.end()))),
         kPictureTextPage},
        {LOCAL_TEXT("ansi到unicede_str："), TextToNumericEntities(text), kPictureTextPage},
    };
}

std::vector<ConversionRow> DecodeRows(std::string_view text) {
    const ByteView bytes = BytesOf(text);
    return {
        {LOCAL_TEXT("URL解码（GBK）："), UrlDecodeText(text), kPictureEmptyPage},
        {LOCAL_TEXT("URL解码（UTF-8）："), UrlDecodeText(text, true), kPictureEmptyPage},
        {LOCAL_TEXT("RC4解密："), Shown(Rc4DecryptText(bytes, kDecodeRowRc4Key)), kPictureEmptyPage},
        {LOCAL_TEXT("BASE解码："), Shown(Base64DecodeText(text)), kPictureEmptyPage},
        {LOCAL_TEXT("繁体到简体："), TraditionalToSimplified(text), kPictureEmptyPage},
        {LOCAL_TEXT("简体到BIG5："), SimplifiedToBig5(text), kPictureEmptyPage},
        {LOCAL_TEXT("繁体到BIG5："), GbkToBig5(text), kPictureEmptyPage},
        {LOCAL_TEXT("usc2到ansi："), DecodeUnicodeEscapes(text), kPictureEmptyPage},
        {LOCAL_TEXT("utf8转gb2312："), Utf8ToGbkText(text), kPictureEmptyPage},
        {LOCAL_TEXT("unicede转ansi："), Utf16BytesToGbk(bytes), kPictureEmptyPage},
        {LOCAL_TEXT("utf-8到unicede："), Shown(Utf8BytesToUtf16(bytes)), kPictureEmptyPage},
        {LOCAL_TEXT("unicede到ansi_str："), NumericEntitiesToText(text), kPictureEmptyPage},
    };
}

}  // namespace

std::vector<ConversionRow> ConversionRows(ConversionTool tool, std::string_view text) {
    switch (tool) {
        case ConversionTool::kQuoteConversion:
            return QuoteRows(text);
        case ConversionTool::kE4aLiteral:
            return E4aLiteralRows(text);
        case ConversionTool::kNumberBases:
            return NumberBaseRows(text);
        case ConversionTool::kDigests:
            return DigestRows(text);
        case ConversionTool::kEncodeAll:
            return EncodeRows(text);
        case ConversionTool::kDecodeAll:
            return DecodeRows(text);
        case ConversionTool::kClear:
            break;
    }
    return {};
}

Text ResultOfCaption(std::string_view caption) {
    const Text& colon = LOCAL_TEXT("：");
    const std::size_t at = FindText(caption, colon);
    return at == kNoPosition ? Text(caption) : Text(caption.substr(at + colon.size()));
}

}  // namespace tvr
