// Text cutting and code-page conversion over 50 MB, each beside the plain
// library doing the same work (memmem, iconv). The conversions run on varied
// text: characters drawn from the whole of GBK (every double-byte code that
// code page 936 maps) between ASCII words, numbers and line ends, so no
// converter profits from one row repeated or from a small part of its table.
// In memory, both sides write into fresh memory on every run, as a program
// converting a text it just got does: ours as the program calls it, iconv in
// one call into a buffer allocated for that call, on 2 MB pages as ours; each
// side's peak memory is printed beside its time. As whole processes, our converter as a program of
// its own (text_whole_process) beside the iconv command, on the same file,
// with the peak memory of each process.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/RatioReporter.h"
#include "common/ResidentMemory.h"
#include "common/WholeProcess.h"
#include "services/LargePages.h"
#include "services/LocalCharset.h"
#include "services/TextCutting.h"
#include "services/TextSearch.h"

namespace {

constexpr std::size_t kTextSize = 50u << 20;

// Mixed Chinese and ASCII markup, 50 MB of local text, one row repeated: the
// cutting benchmark looks for its markers.
const std::string& MarkupText() {
    static const std::string text = [] {
        const std::string row = tvr::Utf8ToLocal(
            "<li class=\"item\"><a href=\"/page/12345.html\">中文标题，资源下载 Title</a> 说明文字 "
            "text</li>\r\n");
        std::string t;
        t.reserve(kTextSize + row.size());
        while (t.size() < kTextSize) t += row;
        return t;
    }();
    return text;
}

// Every double-byte code that code page 936 maps, as the system converter knows it.
std::vector<std::uint16_t> GbkCodes() {
    std::vector<std::uint16_t> codes;
    iconv_t cd = iconv_open("UTF-8", "CP936");
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            char* inPtr = in;
            char* outPtr = out;
            std::size_t inLeft = 2;
            std::size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0)
                codes.push_back(static_cast<std::uint16_t>(lead << 8 | trail));
        }
    iconv_close(cd);
    return codes;
}

// 50 MB of varied local text: runs of characters from the whole of GBK
// between ASCII words, numbers and line ends.
const std::string& VariedLocalText() {
    static const std::string text = [] {
        const std::vector<std::uint16_t> codes = GbkCodes();
        std::uint64_t state = 0x9E3779B97F4A7C15ull;
        auto next = [&state](std::uint32_t bound) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return static_cast<std::uint32_t>((state >> 20) % bound);
        };
        static const char* const kWords[] = {"the ", "file ",   "Title ", "data=", "<a href=\"",
                                             "\">",  "http://", ".html ", "id ",   "\r\n"};
        std::string t;
        t.reserve(kTextSize + 64);
        while (t.size() < kTextSize) {
            for (std::uint32_t n = 1 + next(12); n > 0; --n) {
                const std::uint16_t code = codes[next(static_cast<std::uint32_t>(codes.size()))];
                t += static_cast<char>(code >> 8);
                t += static_cast<char>(code & 0xFF);
            }
            t += kWords[next(10)];
            if (next(3) == 0) t += std::to_string(next(100000));
        }
        return t;
    }();
    return text;
}

const std::string& VariedUtf8Text() {
    static const std::string text = tvr::LocalToUtf8(VariedLocalText());
    return text;
}

void TextBetweenEveryOccurrence(benchmark::State& state) {
    const std::string& text = MarkupText();
    const std::string left = "<a href=\"";
    const std::string right = "\">";
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        long long start = 1;
        while (const auto span = tvr::FindTextBetween(text, left, right, start)) {
            const std::string piece(text.substr(span->offset, span->length));
            benchmark::DoNotOptimize(piece.data());
            start = static_cast<long long>(span->offset + span->length + right.size()) + 1;
            ++found;
        }
    }
    state.counters["occurrences"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void MemmemEveryOccurrence(benchmark::State& state) {
    const std::string& text = MarkupText();
    const std::string left = "<a href=\"";
    const std::string right = "\">";
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        const char* p = text.data();
        const char* end = text.data() + text.size();
        while (const void* l = memmem(p, static_cast<std::size_t>(end - p), left.data(), left.size())) {
            const char* from = static_cast<const char*>(l) + left.size();
            const void* r = memmem(from, static_cast<std::size_t>(end - from), right.data(), right.size());
            if (!r) break;
            const std::string piece(from, static_cast<const char*>(r));
            benchmark::DoNotOptimize(piece.data());
            p = static_cast<const char*>(r) + right.size();
            ++found;
        }
    }
    state.counters["occurrences"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void SetBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// One iconv call per text into a buffer allocated for that call (its length
// the longest the output can be), as the program's own conversion gets
// fresh memory for its result; the bytes written are the result.
std::size_t IconvIntoFreshBuffer(iconv_t cd, const std::string& text, std::size_t outPerInByte,
                                 std::unique_ptr<char[]>& out) {
    const std::size_t size = text.size() * outPerInByte + 16;
    out = std::make_unique_for_overwrite<char[]>(size);
    tvr::AdviseLargePages(out.get(), size);  // as our converter does for its result
    char* inPtr = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* outPtr = out.get();
    std::size_t outLeft = size;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    return size - outLeft;
}

void RunIconv(benchmark::State& state, const std::string& text, const char* to, const char* from,
              std::size_t outPerInByte, const std::string& expected) {
    iconv_t cd = iconv_open(to, from);
    std::unique_ptr<char[]> out;
    std::size_t length = 0;
    for (auto _ : state) {
        length = IconvIntoFreshBuffer(cd, text, outPerInByte, out);
        benchmark::DoNotOptimize(out.get());
        out.reset();
    }
    state.counters[bench::kMemoryCounter] =
        bench::PeakGrowthMb([&] { length = IconvIntoFreshBuffer(cd, text, outPerInByte, out); });
    iconv_close(cd);
    if (std::string_view(out.get(), length) != expected) state.SkipWithError("iconv gave other bytes");
    SetBytes(state, text);
}

template <typename Convert>
void RunOurs(benchmark::State& state, const std::string& text, Convert convert, const std::string& expected) {
    for (auto _ : state) {
        const std::string out = convert(text);
        benchmark::DoNotOptimize(out.data());
    }
    std::string out;
    state.counters[bench::kMemoryCounter] = bench::PeakGrowthMb([&] { out = convert(text); });
    if (out != expected) state.SkipWithError("ours gave other bytes");
    SetBytes(state, text);
}

void LocalToUtf8(benchmark::State& state) {
    RunOurs(
        state, VariedLocalText(), [](const std::string& t) { return tvr::LocalToUtf8(t); }, VariedUtf8Text());
}
void Utf8ToLocal(benchmark::State& state) {
    RunOurs(
        state, VariedUtf8Text(), [](const std::string& t) { return tvr::Utf8ToLocal(t); }, VariedLocalText());
}
void IconvLocalToUtf8(benchmark::State& state) {
    RunIconv(state, VariedLocalText(), "UTF-8", "CP936", 3, VariedUtf8Text());
}
void IconvUtf8ToLocal(benchmark::State& state) {
    RunIconv(state, VariedUtf8Text(), "CP936", "UTF-8", 2, VariedLocalText());
}

// The two texts in files, for the whole-process runs.
struct TextFiles {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavrin-bench-text";
    std::filesystem::path local = folder / "local.txt";
    std::filesystem::path utf8 = folder / "utf8.txt";
    TextFiles() {
        std::filesystem::create_directories(folder);
        std::ofstream(local, std::ios::binary) << VariedLocalText();
        std::ofstream(utf8, std::ios::binary) << VariedUtf8Text();
    }
    ~TextFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const TextFiles& Files() {
    static const TextFiles files;
    return files;
}

// text_whole_process lies beside this program.
std::string WholeProcessProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "text_whole_process").string();
}

void ProcessOursToUtf8(benchmark::State& state) {
    bench::TimeWholeProcess(state, {WholeProcessProgram(), "to-utf8", Files().local.string()},
                            "text_whole_process failed", VariedLocalText().size());
}
void ProcessIconvToUtf8(benchmark::State& state) {
    bench::TimeWholeProcess(state, {"iconv", "-f", "CP936", "-t", "UTF-8", Files().local.string()},
                            "iconv failed", VariedLocalText().size());
}
void ProcessOursToLocal(benchmark::State& state) {
    bench::TimeWholeProcess(state, {WholeProcessProgram(), "to-local", Files().utf8.string()},
                            "text_whole_process failed", VariedLocalText().size());
}
void ProcessIconvToLocal(benchmark::State& state) {
    bench::TimeWholeProcess(state, {"iconv", "-f", "UTF-8", "-t", "CP936", Files().utf8.string()},
                            "iconv failed", VariedLocalText().size());
}

BENCHMARK(TextBetweenEveryOccurrence)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(MemmemEveryOccurrence)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(LocalToUtf8)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(IconvLocalToUtf8)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(Utf8ToLocal)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(IconvUtf8ToLocal)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(ProcessOursToUtf8)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(bench::FairOnce);
BENCHMARK(ProcessIconvToUtf8)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(bench::FairOnce);
BENCHMARK(ProcessOursToLocal)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(bench::FairOnce);
BENCHMARK(ProcessIconvToLocal)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(bench::FairOnce);

}  // namespace

int main(int argc, char** argv) {
    Files();  // written before any timing
    return bench::RunWithRatios(
        argc, argv,
        {{"TextBetween, every occurrence, vs memmem", "TextBetweenEveryOccurrence", "MemmemEveryOccurrence"},
         {"whole-GBK local text -> UTF-8, in memory, vs iconv", "LocalToUtf8", "IconvLocalToUtf8", 1.0, 2.0},
         {"UTF-8 -> whole-GBK local text, in memory, vs iconv", "Utf8ToLocal", "IconvUtf8ToLocal", 1.0, 2.0},
         {"whole-GBK local text -> UTF-8, whole process, vs iconv", "ProcessOursToUtf8", "ProcessIconvToUtf8",
          1.0, 2.0},
         {"UTF-8 -> whole-GBK local text, whole process, vs iconv", "ProcessOursToLocal",
          "ProcessIconvToLocal", 1.0, 2.0}});
}
