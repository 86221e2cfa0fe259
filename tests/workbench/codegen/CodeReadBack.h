#pragma once
// Reads the string literals of generated code back the way the target
// language reads them, from the text the code viewer's copy button puts on
// the clipboard, so a table of hostile texts can check that every value
// comes back exactly as the user typed it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/CodeLiteral.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "services/RecordingCodeSink.h"

namespace tvr::readback {

// The code as the copy button puts it on the clipboard.
inline Text CopiedCode(const RecordingCodeSink& sink) { return StraightenCodeQuotes(sink.AllText()); }

struct HostileText {
    const char* name;
    Text text;
};

// Texts that have broken generated code, as local text.
inline const std::vector<HostileText>& HostileTexts() {
    static const std::vector<HostileText> texts = [] {
        Text longText;  // 2 400 times 10 characters
        for (int i = 0; i < 2400; ++i) longText += LOCAL_TEXT("长文本\"“\\n'誠 ");
        return std::vector<HostileText>{
            {"three double quotes", LOCAL_TEXT("标题：“引号”和\"直引号\"")},
            {"backslash look-alikes", "C:\\new\\\"x\\\\\"\\n\\\\n\\'\\"},
            {"CR LF", LOCAL_TEXT("</div>\r\n<div>")},
            {"lone LF", "a\nb"},
            {"lone CR", "a\rb"},
            {"second byte 5C", LOCAL_TEXT("誠\"誠n誠'俓\\乗")},
            {"four-byte GB18030", LOCAL_TEXT("𠀀😀\"𠀀")},
            {"euro", LOCAL_TEXT("€100\"€")},
            {"24 000 characters", longText},
            {"empty", ""},
            {"apostrophes", "it's 'quoted' ''"},
            {"desktop constants and placeholder words",
             LOCAL_TEXT("#引号 “+#引号+” Tavrin_前文本 Tavrin_表达式 Tavrin_子文本 Tavrin_分割符")},
        };
    }();
    return texts;
}

// What stands in the field under test while the code around it is read.
inline const Text& Marker() {
    static const Text marker = "@@FIELD@@";
    return marker;
}

// A short, printable picture of a text for failure messages.
inline std::string Shown(std::string_view local) {
    std::string utf8 = LocalToUtf8(local);
    std::string out;
    for (const char c : utf8.substr(0, 80)) {
        if (c == '\r')
            out += "<CR>";
        else if (c == '\n')
            out += "<LF>";
        else
            out += c;
    }
    if (utf8.size() > 80) out += "... (" + std::to_string(local.size()) + " bytes)";
    return out;
}

// The literals of E4A (and 蓝鸟) code, each read back by the language's
// rules: a literal runs from a straight double quote to the next one that no
// backslash escapes, on one line; a ' outside a literal starts a comment that
// runs to the line end. Nothing when the code does not read (a literal that
// does not end on its line).
inline std::optional<std::vector<Text>> ReadE4aLiterals(std::string_view code) {
    std::vector<Text> literals;
    std::size_t pos = 0;
    while (pos < code.size()) {
        const char c = code[pos];
        if (c == '\'') {
            const std::size_t end = code.find("\r\n", pos);
            pos = end == std::string_view::npos ? code.size() : end + 2;
            continue;
        }
        if (c != '"') {
            pos += LocalCharLength(code, pos);
            continue;
        }
        Text body;
        ++pos;
        for (;;) {
            if (pos >= code.size() || code[pos] == '\r' || code[pos] == '\n') return std::nullopt;
            if (code[pos] == '"') break;
            std::size_t length = LocalCharLength(code, pos);
            if (code[pos] == '\\' && pos + 1 < code.size()) length += LocalCharLength(code, pos + 1);
            body.append(code.substr(pos, length));
            pos += length;
        }
        ++pos;
        literals.push_back(EscapeCodeLiteral(body, false));
    }
    return literals;
}

// `generate` writes the code with the given value in the field under test
// and returns the copied code. The code with `value` must read back as the
// code with the marker does, each marker literal being `expected` (or gone,
// when `leftOut`). Returns what went wrong, or "".
inline std::string CheckE4aField(const std::function<Text(const Text&)>& generate, const Text& value,
                                 const Text& expected, bool leftOut = false) {
    const std::optional<std::vector<Text>> around = ReadE4aLiterals(generate(Marker()));
    if (!around) return "the code with the marker does not read";
    std::vector<Text> want;
    bool found = false;
    for (const Text& literal : *around) {
        if (literal != Marker()) {
            want.push_back(literal);
            continue;
        }
        found = true;
        if (!leftOut) want.push_back(expected);
    }
    if (!found) return "the field's value is in no literal";
    const std::optional<std::vector<Text>> got = ReadE4aLiterals(generate(value));
    if (!got) return "a literal does not end on its line: the code does not compile";
    if (got->size() != want.size())
        return std::to_string(got->size()) + " literals instead of " + std::to_string(want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        if ((*got)[i] != want[i])
            return "literal " + std::to_string(i) + " reads \"" + Shown((*got)[i]) + "\", not \"" +
                   Shown(want[i]) + "\"";
    }
    return "";
}

// One row of a generator's table: a value with a lone line break must be
// refused with a message that starts with the field's label (UTF-8); any
// other value must not be refused and must read back as CheckE4aField says.
inline std::string CheckE4aRow(std::string_view label, const std::optional<Text>& refusal,
                               const std::function<Text(const Text&)>& generate, const Text& value,
                               const Text& expected, bool leftOut = false) {
    if (HasLoneLineBreak(value)) {
        if (!refusal) return "a lone line break was not refused";
        if (!refusal->starts_with(Utf8ToLocal(label)))
            return "the refusal names another field: " + Shown(*refusal);
        return "";
    }
    if (refusal) return "refused: " + Shown(*refusal);
    return CheckE4aField(generate, value, expected, leftOut);
}

enum class WhenEmpty {
    Written,     // an empty value is an empty literal
    LeftOut,     // an empty value leaves its literal out
    NotChecked,  // an empty value leaves more than its literal out
};

// One field of a generator's inputs in a hostile-text table.
template <typename Inputs>
struct E4aField {
    const char* label;  // UTF-8, as the refusal names the box
    std::function<void(Inputs&, const Text&)> set;
    WhenEmpty whenEmpty = WhenEmpty::Written;
    // The text the literal stands for, given the typed value; the value
    // itself when not set.
    std::function<Text(const Text&)> meant = nullptr;
};

// Puts every hostile text into every field of the inputs that `base` gives
// and expects each row to pass CheckE4aRow.
template <typename Inputs>
void ExpectFieldsReadBack(const std::string& shape, const std::vector<E4aField<Inputs>>& fields,
                          const std::function<Inputs()>& base,
                          const std::function<std::optional<Text>(const Inputs&)>& refuse,
                          const std::function<void(CodeSink&, const Inputs&)>& generate) {
    for (const E4aField<Inputs>& field : fields) {
        for (const HostileText& hostile : HostileTexts()) {
            const bool empty = hostile.text.empty();
            if (empty && field.whenEmpty == WhenEmpty::NotChecked) continue;
            SCOPED_TRACE(shape + ", " + field.label + ", " + hostile.name);
            const auto inputsWith = [&](const Text& value) {
                Inputs inputs = base();
                field.set(inputs, value);
                return inputs;
            };
            const auto code = [&](const Text& value) {
                RecordingCodeSink sink;
                generate(sink, inputsWith(value));
                return CopiedCode(sink);
            };
            const Text expected = CodeLiteralReadBack(field.meant ? field.meant(hostile.text) : hostile.text);
            EXPECT_EQ(CheckE4aRow(field.label, refuse(inputsWith(hostile.text)), code, hostile.text, expected,
                                  empty && field.whenEmpty == WhenEmpty::LeftOut),
                      "");
        }
    }
}

// One expression of the desktop language (易语言), which has no escapes:
// straight-quoted runs and the constants #引号, #左引号, #右引号, #换行符,
// 字符 (13) and 字符 (10), joined by "+". Nothing when it is not one.
inline std::optional<Text> ReadDesktopExpression(std::string_view code) {
    const std::pair<Text, Text> constants[] = {
        {LOCAL_TEXT("#引号"), "\""},
        {LOCAL_TEXT("#左引号"), LOCAL_TEXT("“")},
        {LOCAL_TEXT("#右引号"), LOCAL_TEXT("”")},
        {LOCAL_TEXT("#换行符"), "\r\n"},
        {LOCAL_TEXT("字符 (13)"), "\r"},
        {LOCAL_TEXT("字符 (10)"), "\n"},
    };
    Text value;
    std::size_t pos = 0;
    for (;;) {
        if (pos < code.size() && code[pos] == '"') {
            const std::size_t end = code.find('"', pos + 1);
            if (end == std::string_view::npos) return std::nullopt;
            const std::string_view run = code.substr(pos + 1, end - pos - 1);
            if (run.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
            value += run;
            pos = end + 1;
        } else {
            bool matched = false;
            for (const auto& [name, text] : constants) {
                if (code.substr(pos).starts_with(name)) {
                    value += text;
                    pos += name.size();
                    matched = true;
                    break;
                }
            }
            if (!matched) return std::nullopt;
        }
        if (pos == code.size()) return value;
        if (code[pos] != '+') return std::nullopt;
        ++pos;
    }
}

// As CheckE4aField for a desktop routine: the code with `value` must be the
// code with the marker, the quoted marker replaced by one expression that
// reads `expected`.
inline std::string CheckDesktopField(const std::function<Text(const Text&)>& generate, const Text& value,
                                     const Text& expected) {
    const Text around = generate(Marker());
    const Text quotedMarker = "\"" + Marker() + "\"";
    const std::size_t at = around.find(quotedMarker);
    if (at == Text::npos || around.find(quotedMarker, at + 1) != Text::npos)
        return "the field's value is not in the routine exactly once";
    const std::string_view before = std::string_view(around).substr(0, at);
    const std::string_view after = std::string_view(around).substr(at + quotedMarker.size());
    const Text code = generate(value);
    if (code.size() < before.size() + after.size() || !code.starts_with(before) || !code.ends_with(after))
        return "the routine around the value changed";
    const std::string_view expression =
        std::string_view(code).substr(before.size(), code.size() - before.size() - after.size());
    const std::optional<Text> read = ReadDesktopExpression(expression);
    if (!read) return "\"" + Shown(expression) + "\" is no expression of the language";
    if (*read != expected) return "reads \"" + Shown(*read) + "\", not \"" + Shown(expected) + "\"";
    return "";
}

}  // namespace tvr::readback
