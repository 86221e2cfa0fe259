/*
 * Builds lines of generated E4A code from fixed local-code-page keywords and caller-supplied
 * names, and sends every piece to the sink through CodeViewAppend in the colour of its kind. The
 * procedure and event header methods end by calling EmitGroupComment, which also writes the line
 * end. A caller therefore writes a header, then the body lines, then the matching end line. The
 * writer's state is the sink reference and the group number, both fixed at construction.
 */
#include "services/CodeWriter.h"

#include <utility>

#include "services/CodeLiteral.h"
#include "services/LocalLiteral.h"

namespace tvr {

CodeWriter::CodeWriter(CodeSink& sink, Text groupNumber)
    : sink_(sink), groupNumber_(std::move(groupNumber)) {}

void CodeWriter::CodeViewAppend(std::string_view text, std::int32_t colour) { sink_.Append(text, colour); }

// An empty group number still ends the header line, with a bare CR LF. Otherwise the comment
// starts with the same "'" mark that CodeViewDeclareVariable puts before a comment.
void CodeWriter::EmitGroupComment() {
    if (groupNumber_.empty()) {
        CodeViewAppend("\r\n", CodeColour::kComment);
        return;
    }
    CodeViewAppend(LOCAL_TEXT("'有好的建议欢迎加群") + groupNumber_ + LOCAL_TEXT("进行交流~") + "\r\n",
                   CodeColour::kComment);
}

void CodeWriter::CodeViewBeginProcedure(std::string_view name) {
    CodeViewAppend(LOCAL_TEXT("过程"), CodeColour::kKeyword);
    CodeViewAppend(" " + Text(name), CodeColour::kIdentifier);
    CodeViewAppend("()", CodeColour::kPunctuation);
    EmitGroupComment();
}

// Nothing is written between the type and `op`, or before the comment, so `op` must carry its own
// spaces. For example, name "a", type "整数型", op " = ", value "5" gives "    变量 a 为 整数型 = 5".
void CodeWriter::CodeViewDeclareVariable(std::string_view name, std::string_view type,
                                         std::string_view comment, std::string_view op,
                                         std::string_view value) {
    CodeViewAppend(LOCAL_TEXT("    变量"), CodeColour::kKeyword);
    CodeViewAppend(" " + Text(name) + " ", CodeColour::kIdentifier);
    CodeViewAppend(LOCAL_TEXT("为 "), CodeColour::kKeyword);
    CodeViewAppend(type, CodeColour::kKeyword);
    if (!op.empty()) {
        CodeViewAppend(op, CodeColour::kPunctuation);
        // Only the exact type text 文本型 gets the straight quotes; any other type writes the value
        // bare, in identifier colour.
        if (type == LOCAL_TEXT("文本型"))
            CodeViewAppend("\"" + Text(value) + "\"", CodeColour::kLiteral);
        else
            CodeViewAppend(value, CodeColour::kIdentifier);
    }
    if (!comment.empty()) CodeViewAppend("'" + Text(comment), CodeColour::kComment);
    // The line end goes out even when neither `op` nor a comment was given, so each call writes
    // exactly one line.
    CodeViewAppend("\r\n", CodeColour::kIdentifier);
}

void CodeWriter::CodeViewEndProcedure() {
    CodeViewAppend(LOCAL_TEXT("结束 过程") + "\r\n", CodeColour::kKeyword);
}

void CodeWriter::EmitEventHeader(std::string_view name, EventParameter first, EventParameter second,
                                 EventParameter third) {
    CodeViewAppend(LOCAL_TEXT("事件"), CodeColour::kKeyword);
    CodeViewAppend(" " + Text(name), CodeColour::kIdentifier);
    CodeViewAppend("(", CodeColour::kPunctuation);
    bool firstParameter = true;
    // The loop stops at the first parameter with an empty name. For example, first {a, 整数型} with
    // second {} gives "事件 n(a 为 整数型)", and a third parameter given after an empty second is never
    // written.
    for (const EventParameter& parameter : {first, second, third}) {
        if (parameter.name.empty()) break;  // a later parameter needs every one before it
        // The comma before each later parameter has no space after it, as in "a 为 整数型,b 为 文本型".
        if (!firstParameter) CodeViewAppend(",", CodeColour::kPunctuation);
        CodeViewAppend(parameter.name, CodeColour::kIdentifier);
        CodeViewAppend(LOCAL_TEXT(" 为 ") + Text(parameter.type), CodeColour::kKeyword);
        firstParameter = false;
    }
    CodeViewAppend(")", CodeColour::kPunctuation);
    EmitGroupComment();
}

void CodeWriter::EmitEventEnd() { CodeViewAppend(LOCAL_TEXT("结束 事件") + "\r\n", CodeColour::kKeyword); }

// The value goes through EscapeCodeLiteral with the flag true. The curly quotes “ ” written around
// it are what delimit the literal in the generated line.
void CodeWriter::EmitAssignmentLine(std::string_view name, std::string_view value) {
    CodeViewAppend("    " + Text(name), CodeColour::kIdentifier);
    CodeViewAppend(" = ", CodeColour::kPunctuation);
    CodeViewAppend(LOCAL_TEXT("“"), CodeColour::kLiteral);
    CodeViewAppend(EscapeCodeLiteral(value, true), CodeColour::kLiteral);
    CodeViewAppend(LOCAL_TEXT("”") + "\r\n", CodeColour::kLiteral);
}

}  // namespace tvr
