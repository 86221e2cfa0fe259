#pragma once
// The push parser of a JSON document: it is handed bytes in any number of
// calls and runs, per byte, the handler of the state on top of its state
// stack, appending nodes to a node table as members and elements begin. It
// never looks back and never recurses: every open structure lives on its own
// stacks, so nesting depth is bounded by memory only.
//
// Strict mode stops at the first syntax error with a status; lenient mode
// repairs what it meets. Top-level naming lets a document begin with a quoted
// member name (an implicit top object that is never closed).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "json/JsonNode.h"
#include "json/JsonStatus.h"
#include "services/Text.h"

namespace tvr {

enum class ParserState : std::uint8_t {
    kObject = 1,  // inside an object, between members
    kArray = 2,   // inside an array, between elements
    kMemberName = 3,
    kAwaitColon = 4,
    kValueStart = 5,  // before a member value or an array element
    kStringValue = 6,
    kBareValue = 7,  // number, literal or other bare text
};

struct JsonParseStatus {
    JsonStatus code = JsonStatus::kOk;
    Text message;
    std::int64_t errorOffset = 0;  // 1-based offset of the offending byte; 0 without error
    std::int64_t line = 0;         // LF bytes fed before it (0 on the first line)
    std::int64_t column = 0;       // bytes since the last LF, CR not counted, the byte included
};

class JsonParser {
  public:
    // The feed loop: runs the bytes through the machine, appending to `nodes`.
    // `strict` replaces the mode when given; `topLevelNaming` is taken (false
    // when omitted) while `nodes` is still empty. Stops at the first error.
    JsonStatus Feed(JsonNodeTable& nodes, const std::uint8_t* data, std::size_t size,
                    std::optional<bool> strict = std::nullopt,
                    std::optional<bool> topLevelNaming = std::nullopt);
    // Closes whatever is open at the end of the input, leniently, so that
    // every container gets its summary. In strict mode an open structure, or
    // no value at all, is first reported as a document cut short. True when
    // anything was open.
    bool CloseOpenStates(JsonNodeTable& nodes);
    bool IsComplete(const JsonNodeTable& nodes) const;
    // Back to the state of a new parser: lenient, nothing open, no status.
    void Reset();

    void SetStrictMode(bool strict) { strictMode_ = strict; }
    bool StrictMode() const { return strictMode_; }
    JsonParseStatus Status() const;
    JsonStatus StatusCode() const { return statusCode_; }

  private:
    // The handlers of the seven states; each takes one byte and may pass it on.
    void 大括号(std::uint8_t byte);
    void 方括号(std::uint8_t byte);
    void 对象名_获取(std::uint8_t byte);
    void 对象值_等待冒号(std::uint8_t byte);
    void 对象值_准备获取(std::uint8_t byte);
    void 对象值_获取文本(std::uint8_t byte);
    void 对象值_获取其他(std::uint8_t byte);
    JsonNodeIndex 取当前节点索引();
    void PushState(ParserState state);

    void Dispatch(std::uint8_t byte);
    // Handles one byte when no structure is open yet or the document is done.
    void HandleOutsideRoot(const JsonNodeTable& nodes, std::uint8_t byte);
    void HandleTrailByte(std::uint8_t byte);
    // Fast paths: bulk runs of bytes that only extend the current token, and
    // blanks between tokens. They return where the slow path has to go on.
    const std::uint8_t* TakeRun(const std::uint8_t* p, const std::uint8_t* end);
    void AppendTokenByte(std::uint8_t byte);
    // Checks, in strict mode, a byte after a backslash or inside \uXXXX.
    bool RejectsEscapeByte(std::uint8_t byte, JsonStatus status);
    void EndBareValue(std::uint8_t byte);
    void CloseContainer(bool object);
    void EndEmptyValue();
    void Pop();
    void Fail(JsonStatus status, std::string_view detail = {});
    void ReportCutShort();
    void AdvancePosition(const std::uint8_t* begin, const std::uint8_t* end);
    ParserState& Top() { return stateStack_.back(); }
    // The last node of the table; a scratch record when the table was taken out.
    JsonNode& LastNode();

    JsonNodeTable* nodes_ = nullptr;  // the table being filled, set during a call only
    JsonNode scratchNode_;

    std::vector<JsonNodeIndex> 集_节点索引组_;  // nodes of the open containers and of the value being read
    std::vector<ParserState> stateStack_;
    std::vector<std::int32_t> elementCounters_;  // [L+1]: elements read of the open array at level L
    std::vector<std::int32_t> memberCounters_;   // [L]: members read of the open object at level L
    std::int32_t depth_ = 0;                     // level that the next member or element gets
    bool escapePending_ = false;
    std::uint8_t hexDigitsPending_ = 0;  // digits still due after "\u" (strict checks)
    bool leadPending_ = false;           // the last byte fed began a double-byte character
    Text tokenBuffer_;
    bool unquotedName_ = false;
    bool strictMode_ = false;
    std::int64_t bytesFed_ = 0;
    std::int64_t errorOffset_ = 0;
    JsonStatus statusCode_ = JsonStatus::kOk;
    Text statusMessage_;
    std::uint8_t separatorState_ = 0;  // 0 nothing yet, 1 a value just ended, 2 a comma just read
    bool topLevelNaming_ = false;
    std::int64_t line_ = 0;
    std::int64_t column_ = 0;
};

}  // namespace tvr
