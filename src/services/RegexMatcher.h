#pragma once
// The program's one regular-expression object. A Match call compiles an
// ECMAScript-style pattern (case, multi-line and global options) with PCRE2,
// runs it over a subject and keeps every match as offsets; the match texts and
// capture group texts are then read by 1-based index, and ReplaceAll rewrites
// the subject with the same matches.
//
// Patterns, subjects and every result are local text. The engine runs on
// the subject's UTF-8 form, made once per Match; the matches are kept as
// offsets into the local subject, so a result is cut from it, unconverted,
// when read. Match, recursion-depth and heap limits bound every run: a
// pattern that hits one fails (RunAborted), so a catastrophic pattern cannot
// hang. A subject of 4 GiB or more is not run either.
//
// An object is not shared between threads while in use; copies are
// independent.
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "services/RegexMatches.h"
#include "services/Text.h"

namespace tvr {

enum class RegexRunResult {
    NotRun,           // no Match yet
    Succeeded,        // the pattern ran over the subject (possibly with no match)
    PatternRefused,   // the pattern does not compile
    PatternTooLarge,  // the pattern is too large for the engine to compile
    RunAborted,       // a match, depth or heap limit was hit (or the engine failed)
    Stopped,          // the options' stop was requested during the run
};

// How a pattern runs (see RegexMatcher::Match).
struct RegexOptions {
    bool caseSensitive = false;
    bool multiline = true;
    bool global = true;
    bool quoteWord = false;
};

class RegexMatcher {
  public:
    // Runs `pattern` over `subject`, ignoring case unless `caseSensitive`.
    // `multiline`: "^" and "$" also at line starts and ends; `global`: every
    // match instead of the first; `quoteWord`: every "#引号" in the pattern
    // stands for a double quote. True when the pattern ran, also with no
    // match; false when it was refused or hit a limit, and then no results.
    bool Match(std::string_view pattern, std::string_view subject, const RegexOptions& options);
    // The same, keeping `subject` itself instead of a copy of it. `stop` is
    // looked at between matches, so a run of millions of matches ends soon
    // after it is requested (false, LastRunResult() Stopped).
    bool MatchTakingSubject(std::string_view pattern, Text&& subject, const RegexOptions& options,
                            std::stop_token stop = {});
    bool Match(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
               bool multiline = true, bool global = true, bool quoteWord = false) {
        return Match(pattern, subject, RegexOptions{caseSensitive, multiline, global, quoteWord});
    }

    // The pattern of the last Match (after the "#引号" substitution); "" before one.
    Text GetPattern() const { return pattern_; }
    // The subject of the last Match with its matches replaced by `replacement`,
    // in which $1..$99, $&, $`, $' and $$ are expanded. "" when the last
    // Match failed or none has run.
    Text ReplaceAll(std::string_view replacement) const;

    int MatchCount() const;
    // Match i (1-based); "" out of range.
    Text MatchText(int i) const;
    // Capture group j (1-based) of match i (1-based); "" out of range or when
    // the group took no part in the match.
    Text SubMatchText(int i, int j) const;
    // The number of capture groups of the pattern; 0 when there is no match.
    int SubMatchCount() const;
    // MatchText and SubMatchText without a copy: views into the subject that
    // hold until the next Match.
    std::string_view MatchView(int i) const;
    std::string_view SubMatchView(int i, int j) const;

    RegexRunResult LastRunResult() const { return result_; }

    // Every match of the last successful Match (none after a failed one).
    const RegexMatches& matches() const { return matches_; }
    // The same, moved out; the matcher is then as before its first Match.
    RegexMatches TakeMatches();

  private:
    void Clear();
    // Compiles pattern_, keeps `subject` in matches_ and collects the
    // matches; sets result_.
    bool Run(Text&& subject, bool caseSensitive, bool multiline, bool global, const std::stop_token& stop);

    Text pattern_;
    RegexRunResult result_ = RegexRunResult::NotRun;
    RegexMatches matches_;
};

}  // namespace tvr
