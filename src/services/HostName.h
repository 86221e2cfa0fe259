#pragma once
// Host names as a request sends them. An internationalised name ("例子.测试")
// goes out in its ASCII form ("xn--fsqu00a.xn--0zwm56d"): IDNA2008 with the
// UTS #46 mapping (capitals made small, full-width letters and the
// ideographic full stop "。" made ASCII), falling back to the transitional
// mapping for names only IDNA2003 allows, as libcurl and browsers do.
#include <optional>
#include <string_view>

#include "services/Text.h"

namespace tvr {

// The ASCII form of a host written in UTF-8, or nothing when the name breaks
// the IDNA rules (a disallowed character, an empty or overlong label, bytes
// that are no UTF-8). An ASCII name is only made lower case.
std::optional<Text> AsciiHostName(std::string_view utf8Host);

// The host of an address typed in the local code page: its characters as
// UTF-8, "%XX" escapes undone (they stand for UTF-8 bytes), then the ASCII
// form; nothing when that fails.
std::optional<Text> RequestHostName(std::string_view localHost);

}  // namespace tvr
