#pragma once
// Result codes of the zip steps, as the batch log reads them: 1 success,
// 0 failure, any other value a parameter error.
#include <functional>

namespace tvr {

enum class ZipResult : int {
    Failure = 0,
    Success = 1,
    BadArgument = 2,
};

// Called with the percent done (0..100) of the current archive, each time it changes.
using ZipProgress = std::function<void(int percent)>;

}  // namespace tvr
