#pragma once
// Why a file could not be written, in words the user reads: the system's
// reason (an errno) mapped to a short Chinese phrase.
#include <system_error>

#include "services/Text.h"

namespace tvr {

Text FileWriteErrorText(std::error_code error);

}  // namespace tvr
