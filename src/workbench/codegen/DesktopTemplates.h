#pragma once
// Routines of the desktop language (易语言) for the extraction, split and
// regex testers. Each is a fixed routine text whose placeholder words get the
// user's values in one pass over the template, so a placeholder word inside a
// value stays as typed. The routine replaces everything in the code viewer,
// as one white text.
#include <string_view>

#include "services/CodeSink.h"
#include "services/Text.h"
#include "workbench/codegen/RegexCodeGenerator.h"
#include "workbench/codegen/TextPieceCode.h"

namespace tvr {

// The outside desktop-language module whose commands three of the routines
// call; a comment in the routine names it and its download page. Without a
// name the comment names the commands (or the class) the routine needs.
struct DesktopModule {
    Text name;
    Text downloadAddress;
};

// A text as an expression of the desktop language, whose string literals have
// no escapes: straight-quoted literal runs joined by "+" to the constants
// #引号, #左引号 and #右引号 for the three double quotes and #换行符 for a
// CR LF (字符 (13) and 字符 (10) for a lone CR or LF). Inner joints are
// written “+#引号+”, which the viewer's copy button straightens; no empty run
// is written, and an empty text gives "".
Text QuoteForDesktop(std::string_view text);

// 取单个中间文本 or 取多个中间文本 with the keywords and stamps of `inputs`
// (its address, encoding and group number are not used).
void GenerateExtractionTemplateSingle(CodeSink& sink, const ExtractionCodeInputs& inputs,
                                      const DesktopModule& module);
void GenerateExtractionTemplateMultiple(CodeSink& sink, const ExtractionCodeInputs& inputs,
                                        const DesktopModule& module);
// 分割文本 at the separator as typed on the split page ("\n" is a line break).
void GenerateSplitCodeDesktop(CodeSink& sink, std::string_view typedSeparator);
// 正则_匹配批量 with the expression and one variable per capture group, named
// by RegexGroupVariableNames; gives those names.
std::vector<Text> GenerateRegexCodeDesktop(CodeSink& sink, const RegexCodeInputs& inputs,
                                           const DesktopModule& module);

}  // namespace tvr
