/*
 * Builds the result rows of each conversion tool from fixed tables, one per tool, whose recipes
 * pair a UTF-8 label with a captureless function from the input text to a result. Recipes picks a
 * tool's table and PictureOf picks its picture; ConversionRowAt joins them for one index, and
 * ConversionRows does so for every index in order.
 */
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

// Hands Int64ToHexText the low and high 32-bit halves of the value, low first; -1 arrives as two
// halves of 0xFFFFFFFF.
std::string HexOfInt64(std::int64_t value, bool keepZeros) {
    const auto bits = static_cast<std::uint64_t>(value);
    return Int64ToHexText(static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32),
                          keepZeros);
}

// A byte set shown as a text: up to its first zero byte.
Text Shown(const Bytes& bytes) { return bytes.empty() ? Text() : TextFromBytes(bytes); }

// One row of a tool: its label (UTF-8) and how its result is made from the
// input text. Each row is made on its own, so a row can be made again alone.
struct RowRecipe {
    const char* label;
    // A plain function pointer, so each recipe is a lambda without captures, and any key or flag
    // it needs is fixed inside the lambda.
    Text (*result)(std::string_view text);
};

// The two decimal-to-hex rows differ only in keepZeros; the number is the one LeadingInt64 reads
// from the text.
Text HexRow(std::string_view text, bool keepZeros) { return HexOfInt64(LeadingInt64(text), keepZeros); }

// Both results are wrapped in straight double quotes; the first row replaces each straight quote
// by the local literal, and the second does the reverse.
const std::vector<RowRecipe> kQuoteRows = {
    {"文本→易语言文本：",
     [](std::string_view t) { return '"' + ReplaceAllText(t, "\"", LOCAL_TEXT("“+#引号+”")) + '"'; }},
    {"易语言文本→文本：",
     [](std::string_view t) { return '"' + ReplaceAllText(t, LOCAL_TEXT("“+#引号+”"), "\"") + '"'; }},
};

// The labels name the directions the other way round from what each row does;
// users know the rows by these labels.
const std::vector<RowRecipe> kE4aLiteralRows = {
    {"E4A文本→源文本：", [](std::string_view t) { return EscapeCodeLiteral(t, true); }},
    {"源文本→E4A文本：", [](std::string_view t) { return EscapeCodeLiteral(t, false); }},
};

// The decimal-to-binary row reads its number with LeadingNumber and passes on only its low 32
// bits; the other rows that read decimals use LeadingInt64.
const std::vector<RowRecipe> kNumberBaseRows = {
    {"进制_二到十：", [](std::string_view t) { return std::to_string(BinaryTextToInt(t)); }},
    {"进制_八到十：", [](std::string_view t) { return std::to_string(OctalTextToInt(t)); }},
    {"进制_十到八：", [](std::string_view t) { return IntToOctalText(LeadingInt64(t)); }},
    {"进制_十到二：", [](std::string_view t) { return IntToBinaryText(TruncatedLow32(LeadingNumber(t))); }},
    {"进制_十到十六_前端自动补零：", [](std::string_view t) { return HexRow(t, true); }},
    {"进制_十到十六：", [](std::string_view t) { return HexRow(t, false); }},
    {"进制_十六到十：", [](std::string_view t) { return std::to_string(HexTextToInt64(t)); }},
    {"进制_三十六到十：", [](std::string_view t) { return std::to_string(Base36TextToInt(t)); }},
    {"进制_十到三十六：", [](std::string_view t) { return IntToBase36Text(LeadingInt64(t)); }},
};

// Each row hashes the text's own bytes, and the RC4 and HMAC rows use the empty key. Md5OfText
// with its defaults hashes the same bytes in lower case, so its row gives the same text as the
// first row.
const std::vector<RowRecipe> kDigestRows = {
    {"校验_取md5：", [](std::string_view t) { return Md5Hex(BytesOf(t)); }},
    {"校验_取md4：", [](std::string_view t) { return Md4Hex(BytesOf(t)); }},
    {"校验_取md2：", [](std::string_view t) { return Md2Hex(BytesOf(t)); }},
    {"校验_取rc4：", [](std::string_view t) { return Shown(Rc4TransformBytes(t, "")); }},
    {"校验_取sha1：", [](std::string_view t) { return Sha1Hex(BytesOf(t)); }},
    {"校验_取crc32：", [](std::string_view t) { return Crc32Hex(BytesOf(t)); }},
    {"校验_取sha512：", [](std::string_view t) { return Sha512Hex(BytesOf(t)); }},
    {"校验_取sha256：", [](std::string_view t) { return Sha256Hex(BytesOf(t)); }},
    {"校验_取md5_文本：", [](std::string_view t) { return Md5OfText(t); }},
    {"校验_取hmac_md5：", [](std::string_view t) { return HmacMd5Hex(BytesOf(t), ""); }},
};

// Byte results go through Shown, so a result holding a zero byte, as the UTF-16 of an ASCII
// character does, is shown only up to that byte.
const std::vector<RowRecipe> kEncodeRows = {
    {"URL编码（GBK）：", [](std::string_view t) { return UrlEncodeText(t); }},
    {"URL编码（UTF-8）：", [](std::string_view t) { return UrlEncodeText(t, false, true); }},
    {"RC4加密：", [](std::string_view t) { return Shown(Rc4EncryptText(BytesOf(t), "")); }},
    {"BASE编码：", [](std::string_view t) { return Base64EncodeBytes(BytesOf(t)); }},
    {"简体到繁体：：", [](std::string_view t) { return SimplifiedToTraditional(t); }},
    {"BIG5到简体：", [](std::string_view t) { return Big5ToSimplified(t); }},
    {"BIG5到繁体：", [](std::string_view t) { return Big5ToGbk(t); }},
    {"ansi到usc2：", [](std::string_view t) { return JsEscapeText(t); }},
    {"GB2312转UTF8：", [](std::string_view t) { return GbkTextToUtf8(t); }},
    {"ansi转unicede：", [](std::string_view t) { return Shown(GbkToUtf16Bytes(t)); }},
    {"unicede到utf-8：",
     [](std::string_view t) {
         // Utf16BytesToUtf8 is given a Bytes vector, so the view of the text is copied into one
         // first.
         const ByteView bytes = BytesOf(t);
         return Shown(Utf16BytesToUtf8(Bytes(bytes.begin(), bytes.end())));
     }},
    {"ansi到unicede_str：", [](std::string_view t) { return TextToNumericEntities(t); }},
};

// Each row sits at the same index as its counterpart encode row. The RC4 row's key differs from
// the one the encode row uses, and the BASE row keeps trailing zero bytes because
// stripTrailingZeros is left false.
const std::vector<RowRecipe> kDecodeRows = {
    {"URL解码（GBK）：", [](std::string_view t) { return UrlDecodeText(t); }},
    {"URL解码（UTF-8）：", [](std::string_view t) { return UrlDecodeText(t, true); }},
    {"RC4解密：", [](std::string_view t) { return Shown(Rc4DecryptText(BytesOf(t), kDecodeRowRc4Key)); }},
    {"BASE解码：", [](std::string_view t) { return Shown(Base64DecodeText(t)); }},
    {"繁体到简体：", [](std::string_view t) { return TraditionalToSimplified(t); }},
    {"简体到BIG5：", [](std::string_view t) { return SimplifiedToBig5(t); }},
    {"繁体到BIG5：", [](std::string_view t) { return GbkToBig5(t); }},
    {"usc2到ansi：", [](std::string_view t) { return DecodeUnicodeEscapes(t); }},
    {"utf8转gb2312：", [](std::string_view t) { return Utf8ToGbkText(t); }},
    {"unicede转ansi：", [](std::string_view t) { return Utf16BytesToGbk(BytesOf(t)); }},
    {"utf-8到unicede：", [](std::string_view t) { return Shown(Utf8BytesToUtf16(BytesOf(t))); }},
    {"unicede到ansi_str：", [](std::string_view t) { return NumericEntitiesToText(t); }},
};

// kClear and any value outside the enum get the empty table, so such a tool has a count of zero
// and every index is out of range.
const std::vector<RowRecipe>& Recipes(ConversionTool tool) {
    static const std::vector<RowRecipe> none;
    switch (tool) {
        case ConversionTool::kQuoteConversion:
            return kQuoteRows;
        case ConversionTool::kE4aLiteral:
            return kE4aLiteralRows;
        case ConversionTool::kNumberBases:
            return kNumberBaseRows;
        case ConversionTool::kDigests:
            return kDigestRows;
        case ConversionTool::kEncodeAll:
            return kEncodeRows;
        case ConversionTool::kDecodeAll:
            return kDecodeRows;
        case ConversionTool::kClear:
            break;
    }
    return none;
}

// The picture belongs to the tool, not the row: every row of one tool gets the same picture.
int PictureOf(ConversionTool tool) {
    switch (tool) {
        case ConversionTool::kDigests:
            return kPictureTwoPages;
        case ConversionTool::kDecodeAll:
            return kPictureEmptyPage;
        default:
            return kPictureTextPage;
    }
}

}  // namespace

std::size_t ConversionRowCount(ConversionTool tool) { return Recipes(tool).size(); }

// An index out of range gives a default row: an empty label and result, with picture
// kPictureTextPage. Only the recipe at the asked index runs, and its label is converted from UTF-8
// on each call.
ConversionRow ConversionRowAt(ConversionTool tool, std::size_t index, std::string_view text) {
    const std::vector<RowRecipe>& recipes = Recipes(tool);
    if (index >= recipes.size()) return {};
    const RowRecipe& recipe = recipes[index];
    return {Utf8ToLocal(recipe.label), recipe.result(text), PictureOf(tool)};
}

// Built from ConversionRowAt, so a whole list matches the rows made alone one by one.
std::vector<ConversionRow> ConversionRows(ConversionTool tool, std::string_view text) {
    std::vector<ConversionRow> rows;
    for (std::size_t i = 0; i < ConversionRowCount(tool); ++i) rows.push_back(ConversionRowAt(tool, i, text));
    return rows;
}

// Skips the colon's length in local bytes. For the caption "X：a：b" the result is "a：b", because
// only the first colon is cut.
Text ResultOfCaption(std::string_view caption) {
    const Text& colon = LOCAL_TEXT("：");
    const std::size_t at = FindText(caption, colon);
    return at == kNoPosition ? Text(caption) : Text(caption.substr(at + colon.size()));
}

}  // namespace tvr
