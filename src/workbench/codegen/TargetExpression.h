#pragma once
// The expression as the generated code's regex engines must be given it to
// match what the tester matched. Those engines (Java's in the Android
// targets, PCRE-style ones elsewhere) read some escapes and characters
// otherwise than the tester's ECMAScript-style dialect; each such piece is
// written in a form that the engines and the tester read alike:
// - an escaped letter the tester does not know is that letter (\A, \z, \h,
//   \K, \G, \R, \X, \N, \p, \k, \Q, \E, \a, \e ...); so are \x and \u
//   without their hex digits;
// - \v is the vertical tab (\x0B); \b in a class the backspace (\x08) and \B
//   in a class the letter B; \c with a letter is written with the upper-case
//   letter, \c without one is a backslash and "c";
// - a digit escape that is no back-reference is its character: \8 and \9 the
//   digits (in a class right after a back-reference), octal ones \xHH;
// - "{" that starts no quantifier is the brace (\{); in a class "[" is the
//   bracket, "&&" two ampersands, and "-" next to \d \w \s or their
//   negations the hyphen; the empty class [] matches nothing, [^] anything.
// Everything else stays as it is. The text is local text.
#include <string_view>

#include "services/Text.h"

namespace tvr {

Text ExpressionForTargets(std::string_view expression);

}  // namespace tvr
