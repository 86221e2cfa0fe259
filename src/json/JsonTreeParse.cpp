/*
 * Builds the node table for the parse page's tree and describes the first fault. The strict parse
 * runs first, the lenient one only after it fails, and a stop in either leaves an empty, stopped
 * result. JsonFaultNote turns the kept status into a line and a character column of the same text.
 */
#include "json/JsonTreeParse.h"

#include <algorithm>
#include <string>

#include "json/JsonDocument.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"

namespace tvr {
namespace {

bool IsBlankText(std::string_view text) {
    // An empty text is blank too, so a failed strict parse of nothing but blanks is not reported
    // as a fault.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// The characters from the start of the fault's line up to and including the
// byte at `offset` (0-based), carriage returns not counted.
std::size_t CharacterColumn(std::string_view text, std::size_t offset) {
    // The offset is clamped to the last byte, and the line feed is searched only before it, so a
    // fault on a line feed counts on its own line.
    offset = std::min(offset, text.empty() ? 0 : text.size() - 1);
    const std::size_t lineFeed = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    std::size_t at = (lineFeed == std::string_view::npos || lineFeed >= offset) ? 0 : lineFeed + 1;
    std::size_t column = 0;
    // Steps whole local characters and skips CR bytes. For "ab\ncd" at offset 4, the line starts
    // at 3 and "c" and "d" give column 2.
    while (at <= offset && at < text.size()) {
        if (text[at] != '\r') ++column;
        at += LocalCharLength(text, at);
    }
    return std::max<std::size_t>(column, 1);
}

}  // namespace

JsonTreeParse ParseJsonForTree(std::string_view text, std::stop_token stop) {
    JsonTreeParse parse;
    JsonDocument document;
    // The status of the strict parse is kept before the lenient parse overwrites the document.
    if (document.ParseText(text, true, std::nullopt, stop) != JsonStatus::kOk && !document.ParseStopped() &&
        !IsBlankText(text)) {
        parse.fault = document.GetParseStatus();
        document.ParseText(text, std::nullopt, std::nullopt, stop);
    }
    if (document.ParseStopped()) {
        // A stopped parse reports no fault, even when the strict parse failed before the stop.
        parse.fault.reset();
        parse.stopped = true;
        return parse;
    }
    document.取全部节点_交换变量(parse.nodes);
    return parse;
}

Text JsonFaultNote(const JsonParseStatus& fault, std::string_view text) {
    // A positive errorOffset counts from 1, and the line number from 0.
    const std::size_t offset = fault.errorOffset > 0 ? static_cast<std::size_t>(fault.errorOffset - 1) : 0;
    const std::string_view message(fault.message);
    return LOCAL_TEXT("，JSON有误已修复：第") + std::to_string(fault.line + 1) + LOCAL_TEXT("行第") +
           std::to_string(CharacterColumn(text, offset)) + LOCAL_TEXT("列，") +
           Text(message.substr(0, message.find('\r')));
}

}  // namespace tvr
