#pragma once
// Source files hold Chinese literals in UTF-8; LOCAL_TEXT turns one into a
// local text once per call site and keeps it.
#include "services/LocalCharset.h"

#define LOCAL_TEXT(utf8Literal)                                               \
    ([]() -> const ::tvr::Text& {                                             \
        static const ::tvr::Text converted = ::tvr::Utf8ToLocal(utf8Literal); \
        return converted;                                                     \
    }())
