#pragma once
// Tests write Chinese literals in UTF-8; L() gives the local text of one.
#include <string_view>

#include "services/LocalCharset.h"

inline tvr::Text L(std::string_view utf8) { return tvr::Utf8ToLocal(utf8); }
