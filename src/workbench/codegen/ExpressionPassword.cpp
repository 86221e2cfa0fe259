/*
 * Stores, loads and draws the password for expression encryption, each through one fixed file name
 * in the given data folder.
 */
#include "workbench/codegen/ExpressionPassword.h"

#include <optional>
#include <random>
#include <string>

#include "services/AppPaths.h"
#include "services/AtomicFile.h"

namespace tvr {

std::filesystem::path ExpressionPasswordFile(const std::filesystem::path& dataFolder) {
    return dataFolder / kExpressionPasswordFileName;
}

bool WriteExpressionPasswordFile(const std::filesystem::path& dataFolder, std::string_view password) {
    return WriteFileAtomically(ExpressionPasswordFile(dataFolder), password, 0600);
}

Text ReadExpressionPasswordFile(const std::filesystem::path& dataFolder) {
    const std::optional<std::string> content = ReadWholeFile(ExpressionPasswordFile(dataFolder));
    // An unreadable file yields an empty Text, the same as an empty file.
    return content ? TextFromBytes(*content) : Text();
}

Text DrawExpressionPassword() {
    // Each call draws straight from std::random_device, with no seeded engine in between.
    std::random_device source;
    std::uniform_int_distribution<int> number(100000000, 999999999);
    return std::to_string(number(source));
}

Text DefaultExpressionPassword(std::string_view configured) {
    return configured.empty() ? DrawExpressionPassword() : Text(configured);
}

}  // namespace tvr
