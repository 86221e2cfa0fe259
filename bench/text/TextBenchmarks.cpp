// Text cutting and code-page conversion over 50 MB, each beside the plain
// library doing the same work (memmem, iconv).
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "common/RatioReporter.h"
#include "services/LocalCharset.h"
#include "services/TextCutting.h"
#include "services/TextSearch.h"

namespace {

constexpr std::size_t kTextSize = 50u << 20;

// Mixed Chinese and ASCII markup, 50 MB of local text.
const std::string& LocalText() {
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

const std::string& Utf8Text() {
    static const std::string text = tvr::LocalToUtf8(LocalText());
    return text;
}

void TextBetweenEveryOccurrence(benchmark::State& state) {
    const std::string& text = LocalText();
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
    const std::string& text = LocalText();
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

template <typename Convert>
void RunConversion(benchmark::State& state, const std::string& text, Convert convert) {
    for (auto _ : state) {
        const std::string out = convert(text);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

std::string IconvConvert(iconv_t cd, const std::string& in) {
    std::string out(in.size() * 2 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.resize(out.size() - outLeft);
    return out;
}

void RunIconv(benchmark::State& state, const std::string& text, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    RunConversion(state, text, [cd](const std::string& in) { return IconvConvert(cd, in); });
    iconv_close(cd);
}

void LocalToUtf8(benchmark::State& state) {
    RunConversion(state, LocalText(), [](const std::string& in) { return tvr::LocalToUtf8(in); });
}
void Utf8ToLocal(benchmark::State& state) {
    RunConversion(state, Utf8Text(), [](const std::string& in) { return tvr::Utf8ToLocal(in); });
}
void IconvLocalToUtf8(benchmark::State& state) { RunIconv(state, LocalText(), "UTF-8", "CP936"); }
void IconvUtf8ToLocal(benchmark::State& state) { RunIconv(state, Utf8Text(), "CP936", "UTF-8"); }

BENCHMARK(TextBetweenEveryOccurrence)->Unit(benchmark::kMillisecond);
BENCHMARK(MemmemEveryOccurrence)->Unit(benchmark::kMillisecond);
BENCHMARK(LocalToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(IconvLocalToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8ToLocal)->Unit(benchmark::kMillisecond);
BENCHMARK(IconvUtf8ToLocal)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"TextBetween, every occurrence, vs memmem", "TextBetweenEveryOccurrence", "MemmemEveryOccurrence"},
         {"local text -> UTF-8, vs iconv", "LocalToUtf8", "IconvLocalToUtf8"},
         {"UTF-8 -> local text, vs iconv", "Utf8ToLocal", "IconvUtf8ToLocal"}});
}
