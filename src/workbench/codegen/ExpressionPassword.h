#pragma once
// The password of the expression encryption: kept in rc4bds.txt of the data
// folder (its local bytes, nothing else, readable by the user only), and the
// fallback used when the user cancels the password prompt.
#include <filesystem>
#include <string_view>

#include "services/Text.h"

namespace tvr {

std::filesystem::path ExpressionPasswordFile(const std::filesystem::path& dataFolder);
// Replaces the whole file atomically, mode 0600; false when it cannot.
bool WriteExpressionPasswordFile(const std::filesystem::path& dataFolder, std::string_view password);
// The whole file up to any zero byte; a missing or unreadable file gives "".
Text ReadExpressionPasswordFile(const std::filesystem::path& dataFolder);

// Nine random decimal digits, the first not 0.
Text DrawExpressionPassword();
// The configured password, or a fresh random one each time when none is set.
Text DefaultExpressionPassword(std::string_view configured);

}  // namespace tvr
