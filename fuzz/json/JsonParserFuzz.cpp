// libFuzzer target of the JSON parser, in strict and lenient mode, with the
// formatter and compressor run on the same bytes. Run on demand (not in CI):
//
//   cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
//         -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTAVRIN_FUZZ=ON \
//         -DTAVRIN_BUILD_GUI=OFF -DTAVRIN_BUILD_TESTS=OFF
//   cmake --build build-fuzz --target fuzz_json_parser
//   mkdir -p build-fuzz/corpus && build-fuzz/fuzz/json/fuzz_json_parser build-fuzz/corpus -max_total_time=300
//
// The first input byte picks the options (bit 0: top-level naming) and the
// point where the rest is split into two feeds. A crash, a sanitizer report or
// an abort below is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "NodeTableCheck.h"
#include "json/JsonCompressor.h"
#include "json/JsonDocument.h"
#include "json/JsonFormatter.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "%s %s\n", what, detail.c_str());
    std::abort();
}

bool SameStatus(const tvr::JsonParseStatus& a, const tvr::JsonParseStatus& b) {
    return a.code == b.code && a.message == b.message && a.errorOffset == b.errorOffset && a.line == b.line &&
           a.column == b.column;
}

void CheckParser(std::span<const std::uint8_t> bytes, std::size_t split, bool strict, bool naming) {
    tvr::JsonDocument whole;
    whole.ParseBytes(bytes, strict, naming);
    tvr::JsonNodeTable wholeNodes;
    whole.CopyAllNodes(wholeNodes);
    // A table built by the top-level naming mode starts with a member; the
    // check knows that form too.
    if (const std::string fault = json_testing::CheckNodeTable(wholeNodes); !fault.empty())
        Fail("inconsistent node table:", fault);
    if (!whole.IsComplete() && !wholeNodes.empty()) Fail("a closed document is not complete");

    tvr::JsonDocument pieces;
    pieces.加入json字节集(bytes.first(split), strict, naming);
    // The naming option is taken while the table is empty, so it goes with every feed.
    pieces.加入json字节集(bytes.subspan(split), std::nullopt, naming);
    pieces.CloseOpenStates();
    tvr::JsonNodeTable pieceNodes;
    pieces.CopyAllNodes(pieceNodes);
    if (pieceNodes != wholeNodes) Fail("feeding in two pieces gave other nodes");
    if (!SameStatus(pieces.GetParseStatus(), whole.GetParseStatus()))
        Fail("feeding in two pieces gave another status");
}

void CheckFormatting(std::string_view text, std::size_t split) {
    tvr::JsonFormatter whole;
    whole.SetOutputLimit(std::size_t{16} << 20);
    tvr::JsonFormatter pieces = whole.Clone();
    const bool formatted = whole.Format(text);
    if (formatted && pieces.Format(text.substr(0, split)) && pieces.Format(text.substr(split)) &&
        pieces.TakeText() != whole.TakeText())
        Fail("formatting in two pieces gave another text");

    tvr::JsonCompressor compressor;
    tvr::JsonCompressor compressorPieces;
    compressor.Compress(text);
    compressorPieces.Compress(text.substr(0, split));
    compressorPieces.Compress(text.substr(split));
    if (compressor.TakeText() != compressorPieces.TakeText())
        Fail("compressing in two pieces gave another text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    const std::size_t split = bytes.empty() ? 0 : (options >> 1) % (bytes.size() + 1);
    const bool naming = (options & 1) != 0;
    CheckParser(bytes, split, false, naming);
    CheckParser(bytes, split, true, naming);
    CheckFormatting(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), split);
    return 0;
}
