#pragma once
// Rewrites a pattern of the ECMAScript-style dialect the program speaks into
// PCRE2 syntax that means the same under the compile options RegexMatcher
// sets (UTF, ALT_BSUX, ALLOW_EMPTY_CLASS, MATCH_UNSET_BACKREF, LF newline,
// DOLLAR_ENDONLY, ALT_CIRCUMFLEX, no UCP). What the options cover is left as
// it is; the rewrite handles the rest:
// - an escaped letter the dialect does not know is that letter (\A, \h, \Q,
//   \k ... are no PCRE2 escapes here); \v is the vertical tab; \B in a class
//   is "B"; \c not followed by a letter is a backslash and "c";
// - a surrogate pair written as two \uXXXX escapes is its one character;
// - in a class, "[" is literal (no POSIX classes) and a "-" next to \d \w \s
//   or their negations is literal;
// - in multi-line mode "^" and "$" also treat CR LF and a lone CR as a line
//   end, so line anchors work on CR LF text.
// The input is UTF-8; the output is given to pcre2_compile as it is.
#include <string>
#include <string_view>

namespace tvr {

std::string TranslateRegexPattern(std::string_view utf8Pattern, bool multiline);

}  // namespace tvr
