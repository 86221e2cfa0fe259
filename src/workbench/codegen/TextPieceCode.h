#pragma once
// E4A procedures for the extraction and split testers, written piece by
// piece, coloured, to a code sink. Keywords, stamps, separator and the
// fetched address go into string literals through EscapeCodeLiteral, as
// every generator writes its values.
#include <optional>
#include <string_view>

#include "services/CodeSink.h"
#include "services/Text.h"

namespace tvr {

// The stamps of the extraction page, put around every piece in both shapes.
struct PieceStamps {
    Text front;
    Text back;
};

struct ExtractionCodeInputs {
    Text frontKeyword;
    Text backKeyword;
    PieceStamps stamps;
    bool single = true;
    // The last address fetched into the subject box, and its decoding.
    Text address;
    Text encoding;
    // Goes into the comment of the procedure header.
    Text groupNumber;
};

struct SplitCodeInputs {
    // As typed. The literal holds the separator the tester splits at, so a
    // typed "\n" (a line break) stays the line-break escape.
    Text separator;
    PieceStamps stamps;
    Text groupNumber;
};

// "取单个指定文本" or "取多个指定文本".
const Text& ExtractionProcedureName(bool single);
// "开始分割文本".
const Text& SplitProcedureName();

// The procedure that fetches the page and cuts out the first or every text.
void GenerateExtractionCode(CodeSink& sink, const ExtractionCodeInputs& inputs);
// The procedure that reads a resource file and loops over its pieces.
void GenerateSplitCodeAndroid(CodeSink& sink, const SplitCodeInputs& inputs);

// Why the code cannot be written (a value that a literal cannot hold), or
// nothing; checked before the viewer is opened.
std::optional<Text> RefuseExtractionCode(const ExtractionCodeInputs& inputs);
std::optional<Text> RefuseSplitCode(const SplitCodeInputs& inputs);

const Text& ExtractionCodeStatus();  // "取指定文本-E4A代码生成完毕！(请点击右上方→复制代码！)"
const Text& SplitCodeStatus();  // "分割文本-E4A代码生成完毕！(请点击右上方→复制代码！)"

}  // namespace tvr
