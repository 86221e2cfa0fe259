#pragma once
// The small expression tools of the regex tester: the greedy builder (before
// keyword, a capturing wildcard, after keyword), the expression made from an
// HTML sample, and the check whether an expression compiles.
#include <optional>
#include <string_view>

#include "services/Text.h"

namespace tvr {

enum class GreedyGroup { Multiple, Single };  // 多个匹配 "(.*?)", 单个匹配 "(.*)"

// The text to append to the built expression for one more part before +
// group + after: the part alone when nothing is built yet, else the part
// after "[\s|\S]*?". The keywords stand as typed, unescaped. Nothing when a
// keyword is empty.
std::optional<Text> GreedyPartToAppend(bool builtEmpty, std::string_view before, std::string_view after,
                                       GreedyGroup group);

// Line breaks become "[\S\s]*?", every ="value" a lazy capturing group and,
// within a line, everything from the first ">" to the last "<" becomes ">(.+)<".
Text GenerateRegexFromSample(std::string_view sample);

// True when the engine accepts `expression` (case-insensitive, the other
// options at their defaults).
bool ExpressionCompiles(std::string_view expression);

}  // namespace tvr
