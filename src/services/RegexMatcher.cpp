#include "services/RegexMatcher.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "services/RegexPatternTranslator.h"
#include "services/RegexSubjectOffsets.h"
#include "services/TextSearch.h"

namespace tvr {
namespace {

// Limits of one search. The match limit bounds backtracking (a catastrophic
// pattern stops in well under a second); depth and heap bound the
// interpreter, the JIT stack bounds the JIT code. The JIT stack is address
// space reserved per Match, only the part a run uses takes memory, and all of
// it is given back when the Match ends.
constexpr std::uint32_t kMatchLimit = 10'000'000;
constexpr std::uint32_t kDepthLimit = 1'000'000;
constexpr std::uint32_t kHeapLimitKib = 128 * 1024;
constexpr PCRE2_SIZE kJitStackStart = 32 * 1024;
constexpr PCRE2_SIZE kJitStackMax = 64 * 1024 * 1024;

// Offsets are kept in 32 bits, which halves the memory of a result list of
// millions of matches; the largest value marks a group that took no part, so
// a subject must be shorter than that (4 GiB of UTF-8).
constexpr std::uint32_t kUnsetOffset = RegexMatches::kUnsetOffset;

// After this many matches the offsets are reserved for the whole subject at
// the density seen so far, so a million matches do not move them again and again.
constexpr std::size_t kMatchesBeforeEstimate = 256;
// How often a global run looks at its stop: often enough to end within a
// millisecond or so, seldom enough to cost nothing.
constexpr std::size_t kMatchesBetweenStopChecks = 4096;

constexpr std::uint32_t kCompileOptions = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS |
                                          PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY |
                                          PCRE2_ALT_CIRCUMFLEX | PCRE2_NEVER_UCP | PCRE2_NEVER_BACKSLASH_C;

struct CompileContextFree {
    void operator()(pcre2_compile_context* p) const { pcre2_compile_context_free(p); }
};
struct CodeFree {
    void operator()(pcre2_code* p) const { pcre2_code_free(p); }
};
struct MatchContextFree {
    void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
};
struct JitStackFree {
    void operator()(pcre2_jit_stack* p) const { pcre2_jit_stack_free(p); }
};

// The offset of the UTF-8 character after the one at `pos`.
std::size_t NextCharacter(std::string_view s, std::size_t pos) {
    ++pos;
    while (pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) ++pos;
    return pos;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends `replacement` for one match with $$, $&, $`, $' and $n / $nn
// expanded as the ECMAScript replace does: $nn when 1 <= nn <= groupCount,
// else $n when 1 <= n <= groupCount, else the text stays as written. `pairs`
// holds (begin, end) of the match and its groups.
void AppendReplacement(std::string& out, std::string_view replacement, std::string_view subject,
                       const std::uint32_t* pairs, std::size_t groupCount) {
    auto appendGroup = [&](std::size_t g) {
        if (pairs[2 * g] != kUnsetOffset)
            out.append(subject.substr(pairs[2 * g], pairs[2 * g + 1] - pairs[2 * g]));
    };
    const std::size_t n = replacement.size();
    for (std::size_t k = 0; k < n; ++k) {
        const char c = replacement[k];
        if (c != '$' || k + 1 >= n) {
            out.push_back(c);
            continue;
        }
        const char next = replacement[k + 1];
        if (next == '$') {
            out.push_back('$');
            ++k;
        } else if (next == '&') {
            appendGroup(0);
            ++k;
        } else if (next == '`') {
            out.append(subject.substr(0, pairs[0]));
            ++k;
        } else if (next == '\'') {
            out.append(subject.substr(pairs[1]));
            ++k;
        } else if (IsDigit(next)) {
            const std::size_t one = static_cast<std::size_t>(next - '0');
            if (k + 2 < n && IsDigit(replacement[k + 2])) {
                const std::size_t two = one * 10 + static_cast<std::size_t>(replacement[k + 2] - '0');
                if (two >= 1 && two <= groupCount) {
                    appendGroup(two);
                    k += 2;
                    continue;
                }
            }
            if (one >= 1 && one <= groupCount) {
                appendGroup(one);
                ++k;
            } else {
                out.push_back('$');
            }
        } else {
            out.push_back('$');
        }
    }
}

bool EightAsciiBytes(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return (word & 0x8080808080808080ull) == 0;
}

bool IsAscii(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8)
        if (!EightAsciiBytes(s.data() + i)) return false;
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

// True when `s` is well-formed UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF). The subject is checked here once, which is quicker than
// PCRE2's own check, and every search then skips that check.
// Compile errors that refuse a pattern for its size, not its syntax.
bool IsSizeRefusal(int errorCode) {
    switch (errorCode) {
        case PCRE2_ERROR_PATTERN_TOO_LARGE:        // the compiled form passes the engine's limit
        case PCRE2_ERROR_PATTERN_STRING_TOO_LONG:  // the text passes a length limit
        case PCRE2_ERROR_HEAP_FAILED:              // no memory to compile it
        case PCRE2_ERROR_TOO_MANY_CAPTURES:
            return true;
        default:
            return false;
    }
}

}  // namespace

void RegexMatcher::Clear() {
    pattern_.clear();
    result_ = RegexRunResult::NotRun;
    matches_ = RegexMatches();
}

bool RegexMatcher::Match(std::string_view pattern, std::string_view subject, const RegexOptions& options) {
    return MatchTakingSubject(pattern, Text(subject), options);
}

bool RegexMatcher::MatchTakingSubject(std::string_view pattern, Text&& subject, const RegexOptions& options,
                                      std::stop_token stop) {
    Clear();
    pattern_ = options.quoteWord ? ReplaceAllText(pattern, LOCAL_TEXT("#引号"), "\"") : Text(pattern);
    if (Run(std::move(subject), options.caseSensitive, options.multiline, options.global, stop)) return true;
    matches_ = RegexMatches();  // nothing can be read after a failed run: give the memory back
    return false;
}

RegexMatches RegexMatcher::TakeMatches() {
    RegexMatches taken = std::move(matches_);
    Clear();
    return taken;
}

bool RegexMatcher::Run(Text&& subject, bool caseSensitive, bool multiline, bool global,
                       const std::stop_token& stop) {
    result_ = RegexRunResult::PatternRefused;

    const std::optional<std::string> translated = TranslateRegexPattern(LocalToUtf8(pattern_), multiline);
    if (!translated) return false;
    std::unique_ptr<pcre2_compile_context, CompileContextFree> compileContext(
        pcre2_compile_context_create(nullptr));
    if (!compileContext) return false;
    pcre2_set_newline(compileContext.get(), PCRE2_NEWLINE_LF);

    std::uint32_t options = kCompileOptions;
    if (!caseSensitive) options |= PCRE2_CASELESS;
    if (multiline) options |= PCRE2_MULTILINE;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, CodeFree> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated->data()),
                                                             translated->size(), options, &errorCode,
                                                             &errorOffset, compileContext.get()));
    if (!code) {
        if (IsSizeRefusal(errorCode)) result_ = RegexRunResult::PatternTooLarge;
        return false;
    }
    // Without JIT (not built in, or out of executable memory) the interpreter runs instead.
    const bool jit = pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE) == 0;

    result_ = RegexRunResult::RunAborted;
    if (subject.size() >= kUnsetOffset) return false;
    matches_.subject_ = std::move(subject);
    const std::string_view local = matches_.subject_;
    // The engine runs on UTF-8; results are kept as offsets into the local
    // subject, so reading them needs no conversion. ASCII is both at once.
    const bool ascii = IsAscii(local);
    std::vector<Utf8Irregular> irregular;
    const Utf8Buffer utf8 = ascii ? Utf8Buffer() : LocalToUtf8Buffer(local, &irregular);
    const std::string_view engineSubject = ascii ? local : utf8.view();
    std::optional<RegexSubjectOffsets> localOffsets;
    if (!ascii) localOffsets.emplace(engineSubject, irregular);

    std::uint32_t captureCount = 0;
    pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &captureCount);
    std::unique_ptr<pcre2_match_context, MatchContextFree> matchContext(pcre2_match_context_create(nullptr));
    std::unique_ptr<pcre2_match_data, MatchDataFree> matchData(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!matchContext || !matchData) return false;
    pcre2_set_match_limit(matchContext.get(), kMatchLimit);
    pcre2_set_depth_limit(matchContext.get(), kDepthLimit);
    pcre2_set_heap_limit(matchContext.get(), kHeapLimitKib);
    std::unique_ptr<pcre2_jit_stack, JitStackFree> jitStack(
        jit ? pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr) : nullptr);
    if (jitStack) pcre2_jit_stack_assign(matchContext.get(), nullptr, jitStack.get());

    const auto* data = reinterpret_cast<PCRE2_SPTR>(engineSubject.data());
    const std::size_t size = engineSubject.size();
    const std::size_t entries = 2 * (static_cast<std::size_t>(captureCount) + 1);
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData.get());
    // ASCII and the converter's output are valid UTF-8: the engine need not check.
    const std::uint32_t matchOptions = PCRE2_NO_UTF_CHECK;
    std::vector<std::uint32_t>& offsets = matches_.offsets_;
    std::size_t matchCount = 0;
    std::vector<std::size_t> spans(entries);  // one match's offsets
    std::vector<std::size_t> order(entries);  // indexes into spans, smallest offset first
    std::size_t start = 0;
    while (start <= size) {
        const int rc =
            pcre2_match(code.get(), data, size, start, matchOptions, matchData.get(), matchContext.get());
        if (rc == PCRE2_ERROR_NOMATCH) break;
        if (rc <= 0) return false;  // a limit, or no memory: the whole run fails
        const std::size_t setEntries = 2 * static_cast<std::size_t>(rc);  // groups after these took no part
        for (std::size_t k = 0; k < entries; ++k) spans[k] = k < setEntries ? ovector[k] : PCRE2_UNSET;
        if (localOffsets) {
            // In rising order, so the walk over the text goes forward only.
            for (std::size_t k = 0; k < entries; ++k) order[k] = k;
            std::sort(order.begin(), order.end(),
                      [&spans](std::size_t a, std::size_t b) { return spans[a] < spans[b]; });
            for (const std::size_t k : order) {
                if (spans[k] == PCRE2_UNSET) break;
                spans[k] = localOffsets->LocalOffset(spans[k]);
            }
        }
        for (const std::size_t offset : spans)
            offsets.push_back(offset == PCRE2_UNSET ? kUnsetOffset : static_cast<std::uint32_t>(offset));
        if (!global) break;
        // After an empty match the next search starts one character later.
        const std::size_t begin = ovector[0];
        const std::size_t end = ovector[1];
        if (++matchCount % kMatchesBetweenStopChecks == 0 && stop.stop_requested()) {
            result_ = RegexRunResult::Stopped;
            return false;
        }
        if (matchCount == kMatchesBeforeEstimate && end > 0) {
            const std::size_t expected =
                std::min(size / end * kMatchesBeforeEstimate + kMatchesBeforeEstimate, size + 1);
            offsets.reserve(expected * entries + expected * entries / 8);
        }
        start = end > begin ? end : NextCharacter(engineSubject, begin);
    }
    matches_.groupCount_ = captureCount;
    result_ = RegexRunResult::Succeeded;
    return true;
}

int RegexMatcher::MatchCount() const {
    const std::size_t count = matches_.matchCount();
    return count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                             : static_cast<int>(count);
}

int RegexMatcher::SubMatchCount() const {
    return MatchCount() > 0 ? static_cast<int>(matches_.groupCount()) : 0;
}

std::string_view RegexMatcher::MatchView(int i) const {
    return i < 1 ? std::string_view() : matches_.group(static_cast<std::size_t>(i - 1), 0);
}

std::string_view RegexMatcher::SubMatchView(int i, int j) const {
    if (i < 1 || j < 1) return {};
    return matches_.group(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(j));
}

Text RegexMatcher::MatchText(int i) const { return Text(MatchView(i)); }

Text RegexMatcher::SubMatchText(int i, int j) const { return Text(SubMatchView(i, j)); }

Text RegexMatcher::ReplaceAll(std::string_view replacement) const {
    if (result_ != RegexRunResult::Succeeded) return {};
    // Local text throughout: "$" and ASCII digits are never part of a
    // double-byte character, so the replacement can be read byte by byte.
    const std::string_view subject = matches_.subject();
    Text out;
    out.reserve(subject.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < matches_.matchCount(); ++i) {
        const std::uint32_t* pairs = matches_.pairs(i);
        if (pairs[0] < copied) continue;  // cannot happen: matches are in order and do not overlap
        out.append(subject.substr(copied, pairs[0] - copied));
        AppendReplacement(out, replacement, subject, pairs, matches_.groupCount());
        copied = pairs[1];
    }
    out.append(subject.substr(copied));
    return out;
}

}  // namespace tvr
