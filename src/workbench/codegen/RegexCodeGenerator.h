#pragma once
// E4A and 蓝鸟 source code that fetches a text, runs an expression over it and
// assigns every capture group of every match to a variable, written piece by
// piece, coloured, to a code sink.
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "services/CodeSink.h"
#include "services/Text.h"

namespace tvr {

// What the last test run and the tester's boxes give the generators.
struct RegexCodeInputs {
    Text expression;
    // Capture groups of the last successful run, and the titles of their
    // result-list columns, which become variable names.
    int groupCount = 0;
    std::vector<Text> groupTitles;
    bool caseSensitive = false;
    bool multiLine = false;
    // The last address fetched into the subject box, and its encoding.
    Text address;
    Text encoding;
    // Goes into the comment of procedure and event headers.
    Text groupNumber;
};

// The expression as RC4 ciphertext: while `encryptedExpression` is empty the
// expression is written as an escaped literal instead.
struct ExpressionCipher {
    Text encryptedExpression;
    Text expressionPassword;
};

enum class RegexTextSource { Web, LocalResource };
// Which call of the E4A thread component fetches the page.
enum class RegexFetchThread { First, Second };

// The title of group j (1-based): the column title, or the result list's own
// title 子文本j when none was given.
Text RegexGroupTitle(const RegexCodeInputs& inputs, int j);

// Whether `name` can name a variable of the target languages: ASCII letters,
// digits, "_" and CJK ideographs, not starting with a digit, and none of the
// keywords and type names the generated code uses.
bool IsCodeIdentifier(std::string_view name);

// The variable names of the groups, one per group, all different: a title
// that is an identifier and not in `taken` keeps its name (the first of equal
// titles wins); any other group gets 子文本N with the smallest free N from its
// own number up.
std::vector<Text> RegexGroupVariableNames(const RegexCodeInputs& inputs,
                                          std::initializer_list<std::string_view> taken);

// What the user is told when the code names groups other than their
// titles: "子文本标题不能用作变量名，代码中已改名：“title”→name，…。" for every
// group whose variable is not its title; empty when each kept its title.
// `names` as RegexGroupVariableNames gave them.
Text RenamedGroupsNote(const RegexCodeInputs& inputs, const std::vector<Text>& names);

// The expression as the targets' regex engines must read it to match what
// the tester matched. The tester reads \Q and \E as the letters Q and E,
// where those engines start and end a quoted run: they are written as the
// letters. Every other escape pair stays as it is.
Text ExpressionForTargets(std::string_view expression);

// The expression as it goes into a string literal: ExpressionForTargets, and
// as the copy of the code straightens typographic quotes, “ and ” (also when
// escaped, as \“) are written as the regex escapes \u201C and \u201D, which
// the target's regex engine reads as the quotes themselves.
Text ExpressionForCodeLiteral(std::string_view expression);

// The password the generated code decrypts with: what it reads back from the
// literal written for `typed` (typographic quotes straightened). The
// expression is enciphered with this key and rc4bds.txt keeps it.
Text CodePasswordKey(std::string_view typed);

// Why the code for `inputs` cannot be written (a value that a literal cannot
// hold), or nothing. `expressionInLiteral` is false when the expression goes
// into the code enciphered; `password` is the one the code will hold.
std::optional<Text> RefuseRegexCode(const RegexCodeInputs& inputs, bool expressionInLiteral,
                                    std::string_view password = {});

// Each shape gives the variable names it gave the groups.
// An E4A procedure «procName» that fetches (or reads a resource), matches and
// loops over the matches.
std::vector<Text> GenerateRegexCodeAndroid(CodeSink& sink, const RegexCodeInputs& inputs,
                                           const ExpressionCipher& cipher, const Text& procName,
                                           RegexTextSource source);
// The E4A thread call and its completion event.
std::vector<Text> GenerateRegexCodeAndroidAsync(CodeSink& sink, const RegexCodeInputs& inputs,
                                                const ExpressionCipher& cipher, RegexFetchThread thread);
// The 蓝鸟 fetch through the Ozmet extension and its completion event with the
// regex component; the expression always goes in as an escaped literal.
std::vector<Text> GenerateRegexCodeExtension(CodeSink& sink, const RegexCodeInputs& inputs);

}  // namespace tvr
