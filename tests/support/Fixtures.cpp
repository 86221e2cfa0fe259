/*
 * Builds fixture paths under the folder named by an environment variable and reads a fixture whole
 * as raw bytes; both throw std::runtime_error, when the variable is unset or when the file cannot
 * be opened.
 */
#include "support/Fixtures.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

std::filesystem::path FixturePath(const std::filesystem::path& relative) {
    const char* root = std::getenv("TAVRIN_FIXTURES");
    if (!root) throw std::runtime_error("TAVRIN_FIXTURES is not set");
    return std::filesystem::path(root) / relative;
}

std::string ReadFixture(const std::filesystem::path& relative) {
    std::ifstream in(FixturePath(relative), std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + relative.string());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
