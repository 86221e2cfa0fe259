#pragma once
// E4A and 蓝鸟 source code that fetches a text, runs an expression over it and
// assigns every capture group of every match to a variable, written piece by
// piece, coloured, to a code sink.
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

// An E4A procedure «procName» that fetches (or reads a resource), matches and
// loops over the matches.
void GenerateRegexCodeAndroid(CodeSink& sink, const RegexCodeInputs& inputs, const ExpressionCipher& cipher,
                              const Text& procName, RegexTextSource source);
// The E4A thread call and its completion event.
void GenerateRegexCodeAndroidAsync(CodeSink& sink, const RegexCodeInputs& inputs,
                                   const ExpressionCipher& cipher, RegexFetchThread thread);
// The 蓝鸟 fetch through the Ozmet extension and its completion event with the
// regex component; the expression always goes in as an escaped literal.
void GenerateRegexCodeExtension(CodeSink& sink, const RegexCodeInputs& inputs);

}  // namespace tvr
