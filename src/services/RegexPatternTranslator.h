#pragma once
// Rewrites a pattern of the ECMAScript-style dialect the program speaks into
// PCRE2 syntax that means the same under the compile options RegexMatcher
// sets (UTF, ALT_BSUX, ALLOW_EMPTY_CLASS, MATCH_UNSET_BACKREF, LF newline,
// DOLLAR_ENDONLY, ALT_CIRCUMFLEX, no UCP). What the options cover is left as
// it is; the rewrite handles the rest:
// - an escaped letter the dialect does not know is that letter (\A, \h, \Q,
//   \k ... are no PCRE2 escapes here); \v is the vertical tab; \B in a class
//   is "B"; \c not followed by a letter is a backslash and "c";
// - \s and \S are the ECMAScript white space (TAB, LF, VT, FF, CR, space,
//   U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000,
//   U+FEFF) and its complement, also inside classes; \d \w \b stay ASCII;
// - "." matches anything but LF, U+2028 and U+2029;
// - \<digits> is a back-reference when the pattern has that many groups,
//   else a legacy octal escape (\1 is U+0001), and \8 \9 are the digits;
// - a surrogate pair written as two \uXXXX escapes is its one character;
// - in a class, "[" is literal (no POSIX classes) and a "-" next to \d \w \s
//   or their negations is literal;
// - in multi-line mode "^" and "$" also treat CR LF, a lone CR, U+2028 and
//   U+2029 as a line end, so line anchors work on CR LF text;
// - "^" or "$" with a quantifier is refused, as ECMAScript refuses it.
// The input is UTF-8; the output is given to pcre2_compile as it is.
#include <optional>
#include <string>
#include <string_view>

namespace tvr {

// The PCRE2 pattern, or nothing when the dialect refuses the pattern in a way
// PCRE2 would not.
std::optional<std::string> TranslateRegexPattern(std::string_view utf8Pattern, bool multiline);

}  // namespace tvr
