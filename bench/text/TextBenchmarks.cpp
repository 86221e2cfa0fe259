// Text cutting and code-page conversion over 50 MB, each beside the plain
// library doing the same work (memmem, iconv). The conversions run on varied
// text: rows of random Chinese characters, punctuation, ASCII words and
// numbers, so no converter profits from one row repeated. iconv is called
// its fastest way: one call per text into an output buffer allocated once and
// reused; ours is called as the program calls it.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "common/RatioReporter.h"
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

// 50 MB of varied local text: runs of GB2312 characters (level-one Chinese
// punctuation and full-width forms) between ASCII words, numbers and line ends.
const std::string& VariedLocalText() {
    static const std::string text = [] {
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
                if (next(10) == 0) {  // punctuation and full-width forms, rows 0xA1 and 0xA3
                    t += static_cast<char>(next(2) ? 0xA1 : 0xA3);
                    t += static_cast<char>(0xA1 + next(94));
                } else {  // level-one characters, rows 0xB0..0xD7
                    const unsigned lead = 0xB0 + next(40);
                    t += static_cast<char>(lead);
                    t += static_cast<char>(0xA1 + next(lead == 0xD7 ? 89 : 94));
                }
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

// One iconv call per text into a buffer made (and touched) once.
void RunIconv(benchmark::State& state, const std::string& text, const char* to, const char* from,
              std::size_t outPerInByte, const std::string& expected) {
    iconv_t cd = iconv_open(to, from);
    std::string out(text.size() * outPerInByte + 16, '\0');
    std::size_t length = 0;
    for (auto _ : state) {
        char* inPtr = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        length = out.size() - outLeft;
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    if (std::string_view(out.data(), length) != expected) state.SkipWithError("iconv gave other bytes");
    SetBytes(state, text);
}

void LocalToUtf8(benchmark::State& state) {
    const std::string& text = VariedLocalText();
    for (auto _ : state) {
        const std::string out = tvr::LocalToUtf8(text);
        benchmark::DoNotOptimize(out.data());
    }
    SetBytes(state, text);
}
void Utf8ToLocal(benchmark::State& state) {
    const std::string& text = VariedUtf8Text();
    for (auto _ : state) {
        const std::string out = tvr::Utf8ToLocal(text);
        benchmark::DoNotOptimize(out.data());
    }
    SetBytes(state, text);
}
void IconvLocalToUtf8(benchmark::State& state) {
    RunIconv(state, VariedLocalText(), "UTF-8", "CP936", 3, VariedUtf8Text());
}
void IconvUtf8ToLocal(benchmark::State& state) {
    RunIconv(state, VariedUtf8Text(), "CP936", "UTF-8", 2, VariedLocalText());
}

BENCHMARK(TextBetweenEveryOccurrence)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(MemmemEveryOccurrence)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(LocalToUtf8)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(IconvLocalToUtf8)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(Utf8ToLocal)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(IconvUtf8ToLocal)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"TextBetween, every occurrence, vs memmem", "TextBetweenEveryOccurrence", "MemmemEveryOccurrence"},
         {"varied local text -> UTF-8, vs iconv (reused buffer)", "LocalToUtf8", "IconvLocalToUtf8", 1.0},
         {"varied UTF-8 -> local text, vs iconv (reused buffer)", "Utf8ToLocal", "IconvUtf8ToLocal", 1.0}});
}
