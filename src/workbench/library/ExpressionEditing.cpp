#include "workbench/library/ExpressionEditing.h"

#include "services/RegexMatcher.h"

namespace tvr {
namespace {

// Every CR LF pair replaced by `replacement`.
Text ReplaceLineBreaks(std::string_view text, std::string_view replacement) {
    Text out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += replacement;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The subject with every match of `pattern` replaced by the pattern itself;
// the subject unchanged when the engine refuses the run.
Text ReplaceMatchesByPattern(RegexMatcher& matcher, std::string_view pattern, const Text& subject) {
    if (!matcher.Match(pattern, subject, false, true, true, false)) return subject;
    // "$" in the pattern would be read as a group reference: "$$" is one "$".
    Text replacement;
    for (char c : pattern) {
        if (c == '$') replacement += '$';
        replacement += c;
    }
    return matcher.ReplaceAll(replacement);
}

}  // namespace

std::optional<Text> GreedyPartToAppend(bool builtEmpty, std::string_view before, std::string_view after,
                                       GreedyGroup group) {
    if (before.empty() || after.empty()) return std::nullopt;
    Text part = builtEmpty ? Text() : Text("[\\s|\\S]*?");
    part += before;
    part += group == GreedyGroup::Multiple ? "(.*?)" : "(.*)";
    part += after;
    return part;
}

Text GenerateRegexFromSample(std::string_view sample) {
    Text t = ReplaceLineBreaks(sample, "[\\S\\s]*?");
    RegexMatcher matcher;
    t = ReplaceMatchesByPattern(matcher, "=\"([\\S\\s]*?)\"", t);
    t = ReplaceMatchesByPattern(matcher, ">(.+)<", t);
    return t;
}

bool ExpressionCompiles(std::string_view expression) {
    RegexMatcher matcher;
    return matcher.Match(expression, "", false);
}

}  // namespace tvr
