#pragma once
// Fixture files live in tests/fixtures; CTest passes the folder in
// TAVRIN_FIXTURES so tests never depend on the working directory.
#include <filesystem>
#include <string>

namespace testing_support {

std::filesystem::path FixturePath(const std::filesystem::path& relative);
std::string ReadFixture(const std::filesystem::path& relative);

}  // namespace testing_support
