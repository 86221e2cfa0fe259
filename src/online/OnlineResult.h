#pragma once
// A value read from the web by the online pages, or why there is none (the
// reason in the status bar's words, local text).
#include <optional>

#include "services/Text.h"

namespace tvr {

template <typename T>
struct OnlineResult {
    std::optional<T> value;
    Text failure;
    explicit operator bool() const { return value.has_value(); }
};

}  // namespace tvr
