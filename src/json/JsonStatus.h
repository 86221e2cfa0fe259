#pragma once
// Parse status codes of a JSON document and their messages. The tens digit
// names the parser step that detects the fault.
#include <cstdint>
#include <string_view>

#include "services/Text.h"

namespace tvr {

enum class JsonStatus : std::int32_t {
    kOk = 0,
    kTextAfterDocument = 1,    // a non-blank byte after a complete document (both modes)
    kBadDocumentStart = 2,     // the first non-blank byte opens no object or array
    kDocumentCutShort = 3,     // the text ends inside an open structure
    kMissingMemberComma = 11,  // a member name right after a member value
    kObjectClosedByBracket = 12,
    kMemberWithoutName = 13,  // a comma that follows no member value
    kUnexpectedInObject = 14,
    kTrailingCommaInObject = 15,
    kLineBreakInName = 21,  // LF, CR or TAB inside a member name
    kControlByteInName = 22,
    kInvalidEscapeInName = 23,
    kMissingColon = 31,
    kArrayClosedByBrace = 41,
    kMissingElementComma = 42,
    kEmptyElement = 43,
    kTrailingCommaInArray = 44,
    kEmptyMemberValue = 51,
    kUnknownValue = 61,  // a bare word that is no number, true, false or null
    kMismatchedCloser = 62,
    kInvalidNumber = 63,      // number-like text that the JSON grammar rejects
    kLineBreakInString = 71,  // LF, CR or TAB inside a string value
    kControlByteInString = 72,
    kInvalidEscapeInString = 73,
    kNoOpenContainer = 81,
    kIndexBeyondTable = 82,  // the node table was taken out while a parse was open
};

// The message of a status in the local code page. `detail` fills the variable
// part: the byte met (51, and 62 where it also names the structure) or the
// bare value's text (61, 63). kOk gives the empty text.
Text JsonStatusMessage(JsonStatus status, std::string_view detail = {});

}  // namespace tvr
