#pragma once
// Benchmark documents, generated at run time (never stored in the
// repository): a string-heavy and a number-heavy JSON text of a given size,
// written into a temporary folder for the command-line comparisons.
#include <cstddef>
#include <filesystem>
#include <string>

namespace json_bench {

// Records with names, titles and long bodies holding escapes and GBK text.
std::string MakeStringHeavyDocument(std::size_t targetBytes);
// Series of integers, decimals and exponent numbers.
std::string MakeNumberHeavyDocument(std::size_t targetBytes);

// A folder under the system's temporary folder, removed with its files.
class BenchFolder {
  public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path Write(const std::string& name, const std::string& contents) const;

  private:
    std::filesystem::path path_;
};

}  // namespace json_bench
