/*
 * Builds two repeatable JSON benchmark texts of at least a requested size, and provides a
 * temporary folder to write them to. A fixed-seed xorshift generator drives every choice, so each
 * call with the same size returns the same bytes. The string-heavy text is an array of records
 * whose words come from a fixed word list, with occasional JSON escapes in the bodies. The
 * number-heavy text is an object holding series of 64 mixed-format numbers each. BenchFolder makes
 * a unique folder when constructed, writes files into it, and deletes the folder and its files
 * when destroyed.
 */
#include "JsonBenchCorpus.h"

#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace json_bench {
namespace {

// A small deterministic generator: every run benchmarks the same bytes.
class Random {
  public:
    // One xorshift step on the 64-bit state; the result is bits 16 to 47 of the new state.
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ >> 16);
    }
    // Modulo reduction, so `bound` must be nonzero. For example, Below(6) yields 0 to 5.
    std::uint32_t Below(std::uint32_t bound) { return Next() % bound; }

  private:
    // A fixed nonzero seed. Every Random starts here, which is why both generators repeat their
    // output from run to run.
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// GB2312 words (their second bytes are all 0xA1 or above) and ASCII words.
const char* const kWords[] = {
    "json",
    "parser",
    "value",
    "tree",
    "node",
    "table",
    "quick",
    "brown",
    "fox",
    "lazy",
    "dog",
    "alpha",
    "\xD6\xD0\xCE\xC4",
    "\xB2\xE2\xCA\xD4",
    "\xCA\xFD\xBE\xDD",
    "\xBD\xE2\xCE\xF6",
    "\xB8\xF1\xCA\xBD",
};
// Each entry is already a valid JSON escape sequence, so appending one inside a quoted string
// keeps the text parseable.
const char* const kEscapes[] = {"\\\"", "\\\\", "\\n", "\\t", "\\u4e2d", "\\/"};

// Appends `count` words separated by single spaces. When `escapes` is set, about one word in 16 is
// followed by one escape sequence.
void AppendWords(std::string& out, Random& random, std::uint32_t count, bool escapes) {
    for (std::uint32_t i = 0; i < count; ++i) {
        if (i > 0) out += ' ';
        out += kWords[random.Below(sizeof kWords / sizeof kWords[0])];
        if (escapes && random.Below(16) == 0)
            out += kEscapes[random.Below(sizeof kEscapes / sizeof kEscapes[0])];
    }
}

}  // namespace

// The size is checked before each record, so the result overshoots `targetBytes` by up to one
// record plus the closing bracket. For example, `targetBytes` 0 gives "[]". The extra 4096
// reserved bytes cover that overshoot.
std::string MakeStringHeavyDocument(std::size_t targetBytes) {
    Random random;
    std::string out;
    out.reserve(targetBytes + 4096);
    out += "[";
    for (std::uint32_t id = 0; out.size() < targetBytes; ++id) {
        if (id > 0) out += ",";
        out += "{\"id\":\"rec-" + std::to_string(id) + "\",\"title\":\"";
        AppendWords(out, random, 3 + random.Below(6), false);
        out += "\",\"body\":\"";
        AppendWords(out, random, 30 + random.Below(60), true);
        out += "\",\"author\":{\"name\":\"";
        AppendWords(out, random, 2, false);
        out += "\",\"mail\":\"user" + std::to_string(random.Below(100000)) + "@example.org\"},\"tags\":[";
        // Zero to four tags, so a record may have an empty "tags" array.
        const std::uint32_t tags = random.Below(5);
        for (std::uint32_t t = 0; t < tags; ++t) {
            out += t > 0 ? ",\"" : "\"";
            AppendWords(out, random, 1, false);
            out += '"';
        }
        out += "],\"draft\":";
        out += random.Below(2) ? "true}" : "false}";
    }
    out += "]";
    return out;
}

// Each series holds 64 values. Each value is chosen from four forms: a signed integer, a decimal
// with exactly six fraction digits (100000 to 999999), a negative exponent number such as
// -3.42e+117, or a small integer under 100.
std::string MakeNumberHeavyDocument(std::size_t targetBytes) {
    Random random;
    std::string out;
    out.reserve(targetBytes + 4096);
    out += "{\"series\":[";
    for (std::uint32_t id = 0; out.size() < targetBytes; ++id) {
        if (id > 0) out += ",";
        out += "{\"t\":" + std::to_string(1700000000u + id) + ",\"values\":[";
        for (int i = 0; i < 64; ++i) {
            if (i > 0) out += ',';
            switch (random.Below(4)) {
                case 0:
                    out += std::to_string(static_cast<std::int32_t>(random.Next()) / 1000);
                    break;
                case 1:
                    out += std::to_string(random.Below(1000)) + "." +
                           std::to_string(100000 + random.Below(900000));
                    break;
                case 2:
                    out += "-" + std::to_string(random.Below(10)) + "." + std::to_string(random.Below(1000)) +
                           "e" + (random.Below(2) ? "+" : "-") + std::to_string(random.Below(300));
                    break;
                default:
                    out += std::to_string(random.Below(100));
            }
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

// mkdtemp replaces the trailing XXXXXX in place, so the pattern must sit in a writable buffer. A
// failure throws and leaves no object.
BenchFolder::BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-json-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

// The error_code overload keeps the destructor from throwing if removal fails.
BenchFolder::~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Binary mode writes the bytes unchanged and replaces any existing file of that name. The stream
// state is checked after the write, so an open failure is also reported as a write failure.
std::filesystem::path BenchFolder::Write(const std::string& name, const std::string& contents) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream stream(file, std::ios::binary);
    stream.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!stream) throw std::runtime_error("cannot write " + file.string());
    return file;
}

}  // namespace json_bench
