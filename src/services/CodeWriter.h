#pragma once
// Writes whole lines of generated E4A code of the common shapes (procedure
// and event headers and ends, variable declarations, assignments) to a code
// sink, each piece in the colour of its kind. Lines end in CR LF.
#include <cstdint>
#include <string_view>

#include "services/CodeSink.h"
#include "services/Text.h"

namespace tvr {

struct EventParameter {
    std::string_view name;
    std::string_view type;
};

class CodeWriter {
  public:
    // `groupNumber` goes into the comment that ends procedure and event
    // headers; when it is empty the headers end without that comment.
    CodeWriter(CodeSink& sink, Text groupNumber);

    // One piece, as it stands.
    void CodeViewAppend(std::string_view text, std::int32_t colour);

    // 过程 «name»() and the group comment.
    void CodeViewBeginProcedure(std::string_view name);
    // "    变量 «name» 为 «type»", then «op» and «value» when «op» is given (the
    // value in straight quotes, unescaped, when the type is 文本型), then
    // '«comment» when a comment is given.
    void CodeViewDeclareVariable(std::string_view name, std::string_view type, std::string_view comment = {},
                                 std::string_view op = {}, std::string_view value = {});
    void CodeViewEndProcedure();
    // 事件 «name»(p1 为 t1,p2 为 t2,p3 为 t3) and the group comment; each
    // parameter is written only when every one before it is given.
    void EmitEventHeader(std::string_view name, EventParameter first = {}, EventParameter second = {},
                         EventParameter third = {});
    void EmitEventEnd();
    // "    «name» = “«escaped value»”".
    void EmitAssignmentLine(std::string_view name, std::string_view value);

    // The comment that ends a header line, with its line end.
    void EmitGroupComment();

    CodeSink& Sink() { return sink_; }

  private:
    CodeSink& sink_;
    Text groupNumber_;
};

}  // namespace tvr
