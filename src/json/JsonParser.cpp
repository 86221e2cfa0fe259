/*
 * Parses JSON text byte by byte into a flat node table, across as many Feed calls as the text
 * comes in. Strict mode fails at the first error, while lenient mode repairs what it meets. A
 * stack of parser states holds what is open, and a second stack holds the 1-based table index of
 * the node each pushed state made. Dispatch picks the handler for the top state, and the handlers
 * call one another to hand a byte on when a state ends. Plain bytes of names, strings and bare
 * values are taken in runs into tokenBuffer_, and separatorState_ tells whether nothing (0), a
 * finished item (1) or a comma (2) came last. After a failure Feed only closes what is open;
 * CloseOpenStates also finishes a text cut short, and Reset starts over.
 */
#include "json/JsonParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "json/JsonNumber.h"
#include "json/LocalByteRun.h"
#include "services/TextSearch.h"

namespace tvr {
namespace {

using json_detail::AppendControlEscape;
using json_detail::IsLeadByte;
using json_detail::IsTrailByte;
using json_detail::MakeByteKinds;

// TakeRun uses one table per text state, picked by state; each is built from the bytes that the
// state's handler acts on.
constexpr auto kQuotedKinds = MakeByteKinds("\"\\", true);
constexpr auto kUnquotedNameKinds = MakeByteKinds("\"\\,}]:", true);
constexpr auto kBareKinds = MakeByteKinds(" ,]}", true);

bool IsBlank(std::uint8_t b) { return b == ' ' || b == '\t' || b == '\r' || b == '\n'; }

bool IsHexDigit(std::uint8_t b) {
    return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'f') || (b >= 'A' && b <= 'F');
}

// Text made only of number characters, starting like a number: a malformed
// number rather than an unknown word.
bool LooksLikeNumber(std::string_view s) {
    // Used only for strict errors, to choose the status. "1 000" and "1.2.3" count as invalid
    // numbers, while "nul" and "-x" count as unknown values.
    if (s.empty() || std::string_view("0123456789+-.").find(s[0]) == std::string_view::npos) return false;
    return s.find_first_not_of("0123456789+-.eE \t") == std::string_view::npos;
}

void AssignSummary(JsonText& value, char open, std::int32_t count, char close) {
    char buffer[24];
    char* p = buffer;
    *p++ = open;
    *p++ = ' ';
    p = std::to_chars(p, buffer + sizeof buffer - 2, count).ptr;
    *p++ = ' ';
    *p++ = close;
    value.assign(buffer, static_cast<std::size_t>(p - buffer));
}

void AssignElementName(JsonText& name, std::int32_t position) {
    char buffer[16];
    char* p = buffer;
    *p++ = '[';
    p = std::to_chars(p, buffer + sizeof buffer - 1, position).ptr;
    *p++ = ']';
    name.assign(buffer, static_cast<std::size_t>(p - buffer));
}

// The counters are indexed by depth and only grow, with new slots at 0; CloseContainer resets each
// slot it reads.
void GrowTo(std::vector<std::int32_t>& counters, std::size_t size) {
    if (counters.size() < size) counters.resize(size, 0);
}

}  // namespace

JsonStatus JsonParser::Feed(JsonNodeTable& nodes, const std::uint8_t* data, std::size_t size,
                            std::optional<bool> strict, std::optional<bool> topLevelNaming) {
    // The naming mode is fixed by the first call of a document, the one that meets an empty table;
    // later chunks keep it.
    if (nodes.empty()) topLevelNaming_ = topLevelNaming.value_or(false);
    if (strict) strictMode_ = *strict;
    // A nonzero offset marks an earlier failure or a cut-short report. The new bytes are ignored:
    // only what is still open is closed into the table, and the same status is returned.
    if (errorOffset_ != 0) {
        CloseOpenStates(nodes);
        return statusCode_;
    }
    nodes_ = &nodes;
    const std::uint8_t* p = data;
    const std::uint8_t* const end = data + size;
    bool failed = false;
    while (p < end) {
        // A byte after a lead byte, which may come at the start of the next chunk, is text if
        // IsTrailByte accepts it, and then it never reaches Dispatch.
        if (leadPending_) {
            leadPending_ = false;
            if (IsTrailByte(*p)) {
                HandleTrailByte(*p);
                ++p;
                continue;
            }
        }
        const std::uint8_t byte = *p;
        if (stateStack_.empty()) {
            HandleOutsideRoot(nodes, byte);
        } else {
            // A run moves p past many bytes at once and leaves leadPending_ as TakeRun set it. The
            // byte goes to its handler only when no run is taken.
            const std::uint8_t* runEnd = TakeRun(p, end);
            if (runEnd != p) {
                p = runEnd;
                continue;
            }
            Dispatch(byte);
        }
        ++p;
        if (statusCode_ != JsonStatus::kOk) {
            // p already points past the failing byte, so the offset is 1-based. A failure at the
            // text's first byte gives 1, which leaves 0 free to mean no error.
            errorOffset_ = bytesFed_ + (p - data);
            failed = true;
            break;
        }
        leadPending_ = IsLeadByte(byte);
    }
    if (failed) {
        // The offending byte is reported on its own line, also when it is a line break.
        AdvancePosition(data, p - 1);
        ++bytesFed_;
        ++column_;
    } else {
        AdvancePosition(data, p);
    }
    // Cleared so that no pointer to the caller's table outlives the call.
    nodes_ = nullptr;
    // A failed text still leaves a finished tree, because every open state is then closed
    // leniently.
    if (statusCode_ != JsonStatus::kOk) CloseOpenStates(nodes);
    return statusCode_;
}

void JsonParser::HandleOutsideRoot(const JsonNodeTable& nodes, std::uint8_t byte) {
    if (!nodes.empty()) {
        // The document is complete: only blanks may follow.
        if (!IsBlank(byte)) Fail(JsonStatus::kTextAfterDocument);
        return;
    }
    if (byte == '{' || byte == '[') {
        separatorState_ = 0;
        JsonNode& root = nodes_->emplace_back();
        集_节点索引组_.assign(1, 1);  // the base entry below the root's own
        root.type = byte == '{' ? JsonValueType::kObject : JsonValueType::kArray;
        root.level = 1;
        depth_ = 2;
        stateStack_.push_back(byte == '{' ? ParserState::kObject : ParserState::kArray);
        // The root's own index entry, popped when the root closes; depth_ 2 is the level its
        // children get.
        集_节点索引组_.push_back(1);
        return;
    }
    if (byte == '"' && topLevelNaming_) {
        // The implicit top object: no node and no index entry of its own.
        separatorState_ = 0;
        stateStack_.push_back(ParserState::kObject);
        // depth_ 1 gives the top members level 1. PushState marks the first of them a member,
        // which is how CloseOpenStates and IsComplete recognise this mode later.
        depth_ = 1;
        unquotedName_ = false;
        PushState(ParserState::kMemberName);
        return;
    }
    // Lenient mode skips leading text such as a function name.
    if (!IsBlank(byte) && strictMode_) Fail(JsonStatus::kBadDocumentStart);
}

void JsonParser::HandleTrailByte(std::uint8_t byte) {
    // The second byte of a double-byte character only ever extends a token.
    if (stateStack_.empty()) return;
    // In any other state the trail byte is dropped. In a token state it also ends a pending
    // backslash, so a following quote closes the text.
    const ParserState top = Top();
    if (top == ParserState::kMemberName || top == ParserState::kStringValue ||
        top == ParserState::kBareValue) {
        tokenBuffer_.push_back(static_cast<char>(byte));
        escapePending_ = false;
    }
}

const std::uint8_t* JsonParser::TakeRun(const std::uint8_t* p, const std::uint8_t* end) {
    const json_detail::ByteKindTable* kinds = nullptr;
    switch (Top()) {
        case ParserState::kObject:
        case ParserState::kArray:
        case ParserState::kAwaitColon:
        case ParserState::kValueStart:
            while (p < end && IsBlank(*p)) ++p;
            return p;
        case ParserState::kMemberName:
            // Inside an escape each byte must pass through the escape checks and AppendTokenByte
            // one at a time.
            if (escapePending_ || hexDigitsPending_ != 0) return p;
            kinds = unquotedName_ ? &kUnquotedNameKinds : &kQuotedKinds;
            break;
        case ParserState::kStringValue:
            if (escapePending_ || hexDigitsPending_ != 0) return p;
            kinds = &kQuotedKinds;
            break;
        case ParserState::kBareValue:
            kinds = &kBareKinds;
            break;
    }
    bool leadAtEnd = false;
    const std::uint8_t* runEnd = json_detail::ScanRun(p, end, *kinds, leadAtEnd);
    if (runEnd != p) {
        tokenBuffer_.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(runEnd - p));
        // A lead byte at the run's end pairs with the next byte, even across Feed calls.
        leadPending_ = leadAtEnd;
    }
    return runEnd;
}

void JsonParser::Dispatch(std::uint8_t byte) {
    // Handlers also call one another, or Dispatch itself, to replay a byte once its own state has
    // ended.
    switch (Top()) {
        case ParserState::kObject:
            大括号(byte);
            break;
        case ParserState::kArray:
            方括号(byte);
            break;
        case ParserState::kMemberName:
            对象名_获取(byte);
            break;
        case ParserState::kAwaitColon:
            对象值_等待冒号(byte);
            break;
        case ParserState::kValueStart:
            对象值_准备获取(byte);
            break;
        case ParserState::kStringValue:
            对象值_获取文本(byte);
            break;
        case ParserState::kBareValue:
            对象值_获取其他(byte);
            break;
    }
}

void JsonParser::大括号(std::uint8_t byte) {
    switch (byte) {
        case '"':
            // separatorState_ 1 means a member has just ended with no comma since.
            if (strictMode_ && separatorState_ == 1) return Fail(JsonStatus::kMissingMemberComma);
            unquotedName_ = false;
            PushState(ParserState::kMemberName);
            return;
        case ']':
            if (strictMode_) return Fail(JsonStatus::kObjectClosedByBracket);
            [[fallthrough]];
        case '}':
            if (separatorState_ == 2) {
                // A trailing comma: lenient mode adds a member with an empty name and a null value.
                if (strictMode_) return Fail(JsonStatus::kTrailingCommaInObject);
                // Worked through: "{"a":1,}" pushes an empty-named member, which the replayed
                // comma ends with a null value, and the object is summed up as "{ 2 }".
                PushState(ParserState::kMemberName);
                unquotedName_ = true;
                对象名_获取(',');
            }
            CloseContainer(true);
            return;
        case ',':
            // A comma after a finished member only sets the state to 2; a comma anywhere else
            // marks an empty slot.
            if (separatorState_ == 1) {
                separatorState_ = 2;
                return;
            }
            if (strictMode_) return Fail(JsonStatus::kMemberWithoutName);
            // The comma begins a name that ends at the next quote or line break.
            PushState(ParserState::kMemberName);
            unquotedName_ = false;
            // The comma itself becomes the first byte of that name.
            对象名_获取(byte);
            return;
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            return;
        default:
            if (strictMode_) return Fail(JsonStatus::kUnexpectedInObject);
            // Any other byte starts an unquoted name. It is ended later by ":", a quote, a line
            // break, a separator or a closer.
            PushState(ParserState::kMemberName);
            unquotedName_ = true;
            对象名_获取(byte);
    }
}

void JsonParser::对象名_获取(std::uint8_t byte) {
    if (unquotedName_ && (byte == ',' || byte == '}' || byte == ']')) {
        // An unquoted name ended by a comma or closer: a member with a null value.
        LastNode().name = tokenBuffer_;
        Top() = ParserState::kValueStart;
        // A "]" is handed on as "}", so the value step closes the object: "{a}" gives member "a"
        // with a null value, summed up as "{ 1 }".
        对象值_准备获取(byte == ']' ? '}' : byte);
        return;
    }
    if (strictMode_) {
        if (byte == '\n' || byte == '\r' || byte == '\t') return Fail(JsonStatus::kLineBreakInName);
        if (byte < 0x20) return Fail(JsonStatus::kControlByteInName);
        // These checks run before AppendTokenByte, while escapePending_ still tells whether this
        // byte follows a backslash.
        if (RejectsEscapeByte(byte, JsonStatus::kInvalidEscapeInName)) return;
    }
    // The closing quote is not stored. An unquoted name ended by ":" has already taken its colon,
    // so lenient mode starts the value with the next non-blank byte.
    if ((byte == '"' && !escapePending_) || byte == '\r' || byte == '\n' || (byte == ':' && unquotedName_)) {
        LastNode().name = tokenBuffer_;
        Top() = ParserState::kAwaitColon;
        return;
    }
    AppendTokenByte(byte);
}

void JsonParser::对象值_等待冒号(std::uint8_t byte) {
    if (byte == ':') {
        Top() = ParserState::kValueStart;
        return;
    }
    if (IsBlank(byte)) return;
    if (strictMode_) return Fail(JsonStatus::kMissingColon);
    // Lenient: the colon is taken as read and the byte starts the value.
    Top() = ParserState::kValueStart;
    对象值_准备获取(byte);
}

void JsonParser::对象值_准备获取(std::uint8_t byte) {
    switch (byte) {
        case '{':
            separatorState_ = 0;
            tokenBuffer_.clear();
            // The state is replaced, not pushed. The member's or element's own node and index
            // entry thereby become the container's, and CloseContainer finds them there.
            Top() = ParserState::kObject;
            LastNode().type = JsonValueType::kObject;
            ++depth_;
            return;
        case '[':
            separatorState_ = 0;
            tokenBuffer_.clear();
            LastNode().type = JsonValueType::kArray;
            Top() = ParserState::kArray;
            ++depth_;
            return;
        case ',':
        case '}':
        case ']': {
            if (strictMode_) {
                const char met = static_cast<char>(byte);
                return Fail(JsonStatus::kEmptyMemberValue, std::string_view(&met, 1));
            }
            // An empty value becomes a null with an empty text.
            JsonNode& node = LastNode();
            node.type = JsonValueType::kNull;
            node.value.clear();
            Pop();
            // The state is 2 after a comma and 1 after a closer. "{"a":}" gives a null "a" and,
            // through 大括号, closes the object as "{ 1 }".
            separatorState_ = byte == ',' ? 2 : 1;
            // A member's closer also closes its object; an array element's
            // closer is handled by the array, which made the element.
            if (byte != ',' && !stateStack_.empty() && Top() == ParserState::kObject) 大括号(byte);
            return;
        }
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            return;
        case '"':
            separatorState_ = 0;
            tokenBuffer_.clear();
            LastNode().type = JsonValueType::kString;
            Top() = ParserState::kStringValue;
            escapePending_ = false;
            hexDigitsPending_ = 0;
            return;
        default:
            separatorState_ = 0;
            tokenBuffer_.clear();
            Top() = ParserState::kBareValue;
            // Any other byte starts a bare value and is handed on as its first byte.
            对象值_获取其他(byte);
    }
}

void JsonParser::对象值_获取文本(std::uint8_t byte) {
    if (strictMode_) {
        if (byte == '\n' || byte == '\r' || byte == '\t') return Fail(JsonStatus::kLineBreakInString);
        if (byte < 0x20) return Fail(JsonStatus::kControlByteInString);
        if (RejectsEscapeByte(byte, JsonStatus::kInvalidEscapeInString)) return;
    }
    if ((byte == '"' && !escapePending_) || byte == '\n' || byte == '\r') {
        // Lenient mode ends a string at a line break as at its closing quote.
        LastNode().value = tokenBuffer_;
        Pop();
        // 1 asks for a comma before the next item; the stored value keeps its escapes as written.
        separatorState_ = 1;
        return;
    }
    AppendTokenByte(byte);
}

void JsonParser::对象值_获取其他(std::uint8_t byte) {
    switch (byte) {
        case ' ':
        case '\t':
            // Lenient mode drops blanks inside a bare value ("- 1" is -1);
            // strict mode keeps them so that "1 000" is rejected.
            if (strictMode_) tokenBuffer_.push_back(static_cast<char>(byte));
            return;
        case '\n':
        case '\r':
        case ',':
        case ']':
        case '}':
            // A line break ends the value like a separator but leaves separatorState_ at 1. Strict
            // mode then wants a comma, so "[1\n2]" fails there, while lenient mode makes two
            // elements.
            EndBareValue(byte);
            return;
        default:
            if (byte < 0x20) {
                // A raw control byte is stored in its escaped form.
                AppendControlEscape(tokenBuffer_, byte);
            } else {
                tokenBuffer_.push_back(static_cast<char>(byte));
            }
    }
}

void JsonParser::EndBareValue(std::uint8_t byte) {
    std::string_view text = tokenBuffer_;
    JsonNode& node = LastNode();
    if (strictMode_) {
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        if (IsRfc8259Number(text)) {
            node.type = JsonValueType::kNumber;
        } else if (text == "true" || text == "false") {
            node.type = JsonValueType::kBoolean;
        } else if (text == "null") {
            node.type = JsonValueType::kNull;
        } else {
            return Fail(LooksLikeNumber(text) ? JsonStatus::kInvalidNumber : JsonStatus::kUnknownValue, text);
        }
        node.value = text;
    } else if (IsJsonNumber(text) || IsRfc8259Number(text)) {
        node.type = JsonValueType::kNumber;  // kept as written, also "1E5"
        node.value = text;
    } else {
        // The word is lowercased, so "TRUE" is a boolean and "NULL" a null. Any other word is
        // stored lowercased and keeps the node's type.
        node.value = LowerAsciiText(text);
        if (node.value == "true" || node.value == "false") {
            node.type = JsonValueType::kBoolean;
        } else if (node.value == "null" || node.value.empty()) {
            node.type = JsonValueType::kNull;
        }
    }
    if ((byte == '}' || byte == ']') && stateStack_.size() >= 2) {
        // The state below the bare value is its container: an object for a member, an array for an
        // element. In lenient mode "[1}" is therefore closed as "[ 1 ]".
        const ParserState below = stateStack_[stateStack_.size() - 2];
        const std::uint8_t expected = below == ParserState::kObject  ? '}'
                                      : below == ParserState::kArray ? ']'
                                                                     : byte;
        if (byte != expected) {
            if (strictMode_) {
                const char met = static_cast<char>(byte);
                return Fail(JsonStatus::kMismatchedCloser, std::string_view(&met, 1));
            }
            byte = expected;
        }
    }
    Pop();
    if (!stateStack_.empty()) {
        if (byte == '}') 大括号(byte);
        if (byte == ']') 方括号(byte);
    }
    // A comma leaves 2 for the container's next byte to see; a closer or a line break leaves 1.
    separatorState_ = byte == ',' ? 2 : 1;
}

void JsonParser::方括号(std::uint8_t byte) {
    switch (byte) {
        case '{':
            if (strictMode_ && separatorState_ == 1) return Fail(JsonStatus::kMissingElementComma);
            separatorState_ = 0;
            // An object element gets its node and its "[k]" name from PushState directly. A nested
            // "[" goes the default way and becomes an array in the value step.
            PushState(ParserState::kObject);
            return;
        case '}':
            if (strictMode_) return Fail(JsonStatus::kArrayClosedByBrace);
            [[fallthrough]];
        case ']':
            if (separatorState_ == 2) {
                // A trailing comma: lenient mode adds a null element.
                if (strictMode_) return Fail(JsonStatus::kTrailingCommaInArray);
                // This way "[1,]" gains a null element "[1]" and is summed up as "[ 2 ]".
                PushState(ParserState::kValueStart);
                对象值_准备获取(']');
            }
            CloseContainer(false);
            return;
        case ',':
            if (separatorState_ == 1) {
                separatorState_ = 2;
                return;
            }
            if (strictMode_) return Fail(JsonStatus::kEmptyElement);
            // A comma with no element before it makes a null element: "[,1]" gives a null "[0]"
            // and 1 as "[1]".
            PushState(ParserState::kValueStart);
            对象值_准备获取(byte);
            return;
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            return;
        default:
            if (strictMode_ && separatorState_ == 1) return Fail(JsonStatus::kMissingElementComma);
            PushState(ParserState::kValueStart);
            对象值_准备获取(byte);
    }
}

JsonNodeIndex JsonParser::取当前节点索引() {
    if (集_节点索引组_.empty()) {
        if (strictMode_) Fail(JsonStatus::kNoOpenContainer);
        return 0;
    }
    const JsonNodeIndex top = 集_节点索引组_.back();
    // 0 tells CloseContainer there is no node for its summary. In lenient mode that is no error.
    if (top < 1 || static_cast<std::size_t>(top) > nodes_->size()) {
        if (strictMode_) Fail(JsonStatus::kIndexBeyondTable);
        return 0;
    }
    return top;
}

void JsonParser::PushState(ParserState state) {
    // Read before the push: the new state's parent is the state on top now.
    const bool underArray = !stateStack_.empty() && stateStack_.back() == ParserState::kArray;
    const bool underObject = !stateStack_.empty() && stateStack_.back() == ParserState::kObject;
    stateStack_.push_back(state);
    JsonNode& node = nodes_->emplace_back();
    const auto depth = static_cast<std::size_t>(std::max(depth_, 0));
    if (state == ParserState::kValueStart && underArray) {
        GrowTo(elementCounters_, depth + 2);
        // Elements are counted one slot above depth_ and members at depth_, the same slots
        // CloseContainer reads. "[k]" is the count before this element, so the first element is
        // "[0]".
        AssignElementName(node.name, ++elementCounters_[depth + 1] - 1);
        node.parentKind = ParentKind::kElement;
    } else if (state == ParserState::kObject) {
        // An object element: it holds "{ 0 }" until it is closed.
        node.type = JsonValueType::kObject;
        node.level = depth_;
        ++depth_;
        node.value = "{ 0 }";
        if (underArray) {
            node.parentKind = ParentKind::kElement;
            GrowTo(elementCounters_, depth + 2);
            AssignElementName(node.name, ++elementCounters_[depth + 1] - 1);
        }
    } else if (state == ParserState::kMemberName && underObject) {
        GrowTo(memberCounters_, depth + 1);
        ++memberCounters_[depth];
        node.parentKind = ParentKind::kMember;
        escapePending_ = false;
        hexDigitsPending_ = 0;
    }
    // Nodes that the branches above gave no level take depth_, the level of the open container's
    // children.
    if (node.level == 0) node.level = depth_;
    tokenBuffer_.clear();
    // The new node is the last one, so its 1-based index is the table size.
    集_节点索引组_.push_back(static_cast<JsonNodeIndex>(nodes_->size()));
}

void JsonParser::AppendTokenByte(std::uint8_t byte) {
    if (byte < 0x20) {
        // Kept in the escaped form so that the stored text stays valid JSON. A
        // pending backslash already begins the escape: a raw TAB after it
        // becomes "\t", another control byte "\u00XX", and the escape ends.
        if (byte == '\t') {
            tokenBuffer_ += escapePending_ ? "t" : "\\t";
        } else {
            const std::array<char, 6> escape = json_detail::ControlEscape(byte);
            // For example, byte 0x01 after a backslash appends "u0001" to the backslash already
            // stored.
            const std::size_t skip = escapePending_ ? 1 : 0;
            tokenBuffer_.append(escape.data() + skip, escape.size() - skip);
        }
        escapePending_ = false;
        return;
    }
    tokenBuffer_.push_back(static_cast<char>(byte));
    // Two backslashes in a row leave no escape pending.
    escapePending_ = byte == '\\' ? !escapePending_ : false;
}

bool JsonParser::RejectsEscapeByte(std::uint8_t byte, JsonStatus status) {
    if (hexDigitsPending_ != 0) {
        if (!IsHexDigit(byte)) {
            Fail(status);
            return true;
        }
        --hexDigitsPending_;
        return false;
    }
    if (!escapePending_) return false;
    switch (byte) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            return false;
        case 'u':
            hexDigitsPending_ = 4;
            return false;
        // Any other byte after a backslash, as in "\x", fails with the name or string status
        // given.
        default:
            Fail(status);
            return true;
    }
}

void JsonParser::CloseContainer(bool object) {
    const JsonNodeIndex index = 取当前节点索引();
    // With no node, the container stays on the stack; CloseOpenStates then drops it.
    if (index == 0) return;
    // depth_ is the level of the container's children here, the same slot PushState counted at.
    // Resetting the slot readies it for the next container at this depth.
    const auto level = static_cast<std::size_t>(std::max(depth_, 0));
    JsonNode& node = (*nodes_)[static_cast<std::size_t>(index) - 1];
    std::int32_t count = 0;
    if (object) {
        if (memberCounters_.size() > level) {
            count = memberCounters_[level];
            memberCounters_[level] = 0;
        }
        AssignSummary(node.value, '{', count, '}');
    } else {
        if (elementCounters_.size() > level + 1) {
            count = elementCounters_[level + 1];
            elementCounters_[level + 1] = 0;
        }
        AssignSummary(node.value, '[', count, ']');
    }
    --depth_;
    Pop();
    separatorState_ = 1;
}

void JsonParser::EndEmptyValue() {
    // A member cut off before its value: a null with an empty text.
    JsonNode& node = LastNode();
    node.type = JsonValueType::kNull;
    node.value.clear();
    Pop();
    separatorState_ = 1;
}

void JsonParser::Pop() {
    stateStack_.pop_back();
    // The implicit top object has no index entry, so the index stack can be shorter than the state
    // stack.
    if (!集_节点索引组_.empty()) 集_节点索引组_.pop_back();
}

bool JsonParser::CloseOpenStates(JsonNodeTable& nodes) {
    if (nodes.empty()) {
        // Strict JSON needs a value: an empty or blank-only text is cut short.
        if (strictMode_ && statusCode_ == JsonStatus::kOk) ReportCutShort();
        return false;
    }
    JsonNodeTable* const previous = nodes_;
    nodes_ = &nodes;
    // A lead byte left at the text's end pairs with nothing.
    leadPending_ = false;
    // The implicit top object of top-level naming stays open.
    const std::size_t keep = topLevelNaming_ && nodes.front().parentKind == ParentKind::kMember ? 1 : 0;
    const std::size_t open = stateStack_.size() > keep ? stateStack_.size() - keep : 0;
    // In top-level naming, a comma after the last top member with nothing after it also counts as
    // cut short in strict mode.
    const bool trailingTopComma = keep == 1 && stateStack_.size() == 1 && separatorState_ == 2;
    if (strictMode_ && statusCode_ == JsonStatus::kOk && (open > 0 || trailingTopComma)) ReportCutShort();
    const bool strict = strictMode_;
    // The closing bytes below are taken leniently, so they cannot fail; the strict setting is
    // restored afterwards.
    strictMode_ = false;
    // Each open state gets the byte that ends it. A member awaiting its colon gets ":" and on the
    // next turn ends as a null. A bare value gets a CR, which ends it without counting a line.
    while (stateStack_.size() > keep) {
        const std::size_t before = stateStack_.size();
        const ParserState top = Top();
        switch (top) {
            case ParserState::kObject:
                大括号('}');
                break;
            case ParserState::kArray:
                方括号(']');
                break;
            case ParserState::kBareValue:
                对象值_获取其他('\r');
                break;
            case ParserState::kAwaitColon:
                对象值_等待冒号(':');
                break;
            case ParserState::kValueStart:
                EndEmptyValue();
                break;
            case ParserState::kMemberName:
            case ParserState::kStringValue:
                // An odd backslash run is completed so that the quote ends the text.
                if (escapePending_) Dispatch('\\');
                Dispatch('"');
                break;
        }
        if (stateStack_.size() == before && Top() == top) {
            // A container whose node is gone (the table was exchanged): drop it.
            if (top == ParserState::kObject || top == ParserState::kArray) --depth_;
            Pop();
        }
    }
    strictMode_ = strict;
    nodes_ = previous;
    // True when anything besides the kept top object was open.
    return open > 0;
}

bool JsonParser::IsComplete(const JsonNodeTable& nodes) const {
    if (nodes.empty()) return false;
    // A text is complete once a root exists and everything is closed, or when only the implicit
    // top object of top-level naming is still open.
    return stateStack_.empty() ||
           (topLevelNaming_ && stateStack_.size() == 1 && nodes.front().parentKind == ParentKind::kMember);
}

// Assigning a new parser drops every state, every counter and the recorded error.
void JsonParser::Reset() { *this = JsonParser(); }

JsonParseStatus JsonParser::Status() const {
    return {statusCode_, statusMessage_, errorOffset_, line_, column_};
}

void JsonParser::Fail(JsonStatus status, std::string_view detail) {
    if (statusCode_ != JsonStatus::kOk) return;  // only the first error counts
    statusCode_ = status;
    statusMessage_ = JsonStatusMessage(status, detail);
}

void JsonParser::ReportCutShort() {
    statusCode_ = JsonStatus::kDocumentCutShort;
    statusMessage_ = JsonStatusMessage(statusCode_);
    // At least 1, so that an empty text still shows as failed, since Feed takes offset 0 as no
    // error.
    errorOffset_ = std::max<std::int64_t>(bytesFed_, 1);
}

void JsonParser::AdvancePosition(const std::uint8_t* begin, const std::uint8_t* end) {
    bytesFed_ += end - begin;
    const std::uint8_t* from = begin;
    while (from < end) {
        const void* lf = std::memchr(from, '\n', static_cast<std::size_t>(end - from));
        if (lf == nullptr) break;
        ++line_;
        column_ = 0;
        from = static_cast<const std::uint8_t*>(lf) + 1;
    }
    // Columns count bytes since the last LF, less any CR: "ab\r\ncd" ends on the next line at
    // column 2.
    column_ += (end - from) - std::count(from, end, '\r');
}

// With an empty table, the handlers write into a scratch node instead of a missing one.
JsonNode& JsonParser::LastNode() { return nodes_->empty() ? scratchNode_ : nodes_->back(); }

}  // namespace tvr
