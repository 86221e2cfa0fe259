#pragma once
// Number tests of bare JSON values.
#include <string_view>

namespace tvr {

// The permissive test of the lenient parser (and of value editing): a "-" or
// a digit, then digits, at most one "." that is not last, and an exponent only
// with a sign ("e+5"). "-", "007" and "-.5" pass; "1e5" and ".5" do not.
bool IsJsonNumber(std::string_view text);

// The number grammar of RFC 8259: -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?
bool IsRfc8259Number(std::string_view text);

}  // namespace tvr
