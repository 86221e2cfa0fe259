// A global match with two groups over 20 MB of Chinese and ASCII markup:
// RegexMatcher (local text in, offsets kept) beside raw PCRE2 JIT running the
// same pattern over the same text's UTF-8 bytes; then the same with every
// match and group read back as text (local text for RegexMatcher, UTF-8
// strings for raw PCRE2), and as the tester runs it, the subject handed over.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <cstdio>
#include <string>

#include "common/RatioReporter.h"
#include "services/LocalCharset.h"
#include "services/RegexMatcher.h"

namespace {

constexpr std::size_t kTextSize = 20u << 20;
constexpr const char* kPattern = "<a href=\"([^\"]*)\">([^<]*)</a>";

// Local text made of rows of markup with Chinese titles, numbered so that
// rows differ.
const std::string& LocalText() {
    static const std::string text = [] {
        std::string t;
        t.reserve(kTextSize + 256);
        for (unsigned n = 0; t.size() < kTextSize; ++n) {
            const std::string id = std::to_string(n * 7919u % 100000u);
            t += tvr::Utf8ToLocal("<li class=\"item\"><a href=\"/page/" + id +
                                  ".html\">中文标题，资源下载 Title " + id +
                                  "</a> 说明文字 text，更多内容</li>\r\n");
        }
        return t;
    }();
    return text;
}

const std::string& Utf8Text() {
    static const std::string text = tvr::LocalToUtf8(LocalText());
    return text;
}

// Reads every match and group text as the result list does; the match count.
int ReadEveryText(const tvr::RegexMatcher& matcher) {
    const int count = matcher.MatchCount();
    for (int i = 1; i <= count; ++i) {
        benchmark::DoNotOptimize(matcher.MatchText(i));
        benchmark::DoNotOptimize(matcher.SubMatchText(i, 1));
        benchmark::DoNotOptimize(matcher.SubMatchText(i, 2));
    }
    return count;
}

void RegexMatcherGlobalMatch(benchmark::State& state) {
    const std::string& text = LocalText();
    int count = 0;
    for (auto _ : state) {
        tvr::RegexMatcher matcher;
        if (!matcher.Match(kPattern, text)) state.SkipWithError("pattern refused");
        count = matcher.MatchCount();
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = count;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The same, then every match and group text read, as the result list does.
void RegexMatcherGlobalMatchAndRead(benchmark::State& state) {
    const std::string& text = LocalText();
    int count = 0;
    for (auto _ : state) {
        tvr::RegexMatcher matcher;
        if (!matcher.Match(kPattern, text)) state.SkipWithError("pattern refused");
        count = ReadEveryText(matcher);
    }
    state.counters["matches"] = count;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// As the regex tester runs: the subject (the box's text, converted for the
// run anyway) is handed to the matcher rather than copied, then every match
// and group text is read. The hand-over copy is made outside the timing.
void RegexMatcherTesterRunAndRead(benchmark::State& state) {
    const std::string& text = LocalText();
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tvr::Text subject = text;
        state.ResumeTiming();
        tvr::RegexMatcher matcher;
        if (!matcher.MatchTakingSubject(kPattern, std::move(subject), tvr::RegexOptions{}))
            state.SkipWithError("pattern refused");
        count = ReadEveryText(matcher);
    }
    state.counters["matches"] = count;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Raw PCRE2 with the same compile options the matcher uses for this pattern:
// compile, JIT, then every match, the UTF check on the first search only.
// With `read`, every match and group is copied out as a string.
void RawPcre2Jit(benchmark::State& state, bool read) {
    const std::string& text = Utf8Text();
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    int count = 0;
    for (auto _ : state) {
        int error = 0;
        PCRE2_SIZE errorOffset = 0;
        pcre2_code* code =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                          PCRE2_UTF | PCRE2_CASELESS | PCRE2_MULTILINE, &error, &errorOffset, nullptr);
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        count = 0;
        std::uint32_t options = 0;
        for (PCRE2_SIZE start = 0; start <= text.size();) {
            const int rc = pcre2_match(code, subject, text.size(), start, options, data, nullptr);
            if (rc < 0) break;
            options = PCRE2_NO_UTF_CHECK;
            ++count;
            if (read) {
                for (int g = 0; g < rc; ++g)
                    benchmark::DoNotOptimize(
                        text.substr(ovector[2 * g], ovector[2 * g + 1] - ovector[2 * g]));
            }
            start = ovector[1] > ovector[0] ? ovector[1] : ovector[0] + 1;
        }
        pcre2_match_data_free(data);
        pcre2_code_free(code);
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = count;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void RawPcre2JitGlobalMatch(benchmark::State& state) { RawPcre2Jit(state, false); }
void RawPcre2JitGlobalMatchAndRead(benchmark::State& state) { RawPcre2Jit(state, true); }

// A warm-up of a second first, for ours and the peer alike, so the figures
// are those of a program that has run a match before rather than of fresh
// pages the system has yet to hand out.
void Settings(benchmark::internal::Benchmark* b) {
    bench::Fair(b);
    b->Unit(benchmark::kMillisecond)->MinWarmUpTime(1);
}
BENCHMARK(RegexMatcherGlobalMatch)->Apply(Settings);
BENCHMARK(RegexMatcherGlobalMatchAndRead)->Apply(Settings);
BENCHMARK(RegexMatcherTesterRunAndRead)->Apply(Settings);
BENCHMARK(RawPcre2JitGlobalMatch)->Apply(Settings);
BENCHMARK(RawPcre2JitGlobalMatchAndRead)->Apply(Settings);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"global match, 20 MB, vs raw PCRE2 JIT", "RegexMatcherGlobalMatch", "RawPcre2JitGlobalMatch", 0.5},
         {"global match + reading every text, vs the same on raw PCRE2 JIT", "RegexMatcherGlobalMatchAndRead",
          "RawPcre2JitGlobalMatchAndRead"},
         {"tester run + reading every text, vs the same on raw PCRE2 JIT", "RegexMatcherTesterRunAndRead",
          "RawPcre2JitGlobalMatchAndRead", 0.8},
         {"tester run + reading every text, vs raw PCRE2 JIT match alone", "RegexMatcherTesterRunAndRead",
          "RawPcre2JitGlobalMatch"}});
}
