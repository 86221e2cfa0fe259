/*
 * Runs one match of the expression over the subject and turns the matcher's result into an
 * outcome. On success the matcher's matches go into a result table. On failure the run result
 * picks one of three status texts. A stop seen after the match, whether it failed or not, gives an
 * empty, unsucceeded outcome. Each status helper returns a fixed local text, except
 * MatchSucceededStatus, which joins in the two counts.
 */
#include "workbench/regex/RegexMatchRun.h"

#include <string>

#include "services/LocalLiteral.h"
#include "services/RegexMatcher.h"

namespace tvr {

RegexMatchOutcome RunRegexMatch(RegexMatchRequest request, std::stop_token stop) {
    RegexMatchOutcome outcome;
    RegexMatcher matcher;
    // One option drives both the line anchors and whether every match is taken.
    // With multi-line off the tester lists the first match only.
    const RegexOptions options{
        .caseSensitive = request.caseSensitive, .multiline = request.multiLine, .global = request.multiLine};
    if (!matcher.MatchTakingSubject(request.expression, std::move(request.subject), options, stop)) {
        if (stop.stop_requested()) return outcome;  // the caller drops it
        // RunAborted and PatternTooLarge get their own texts; any other failed result falls back
        // to MatchFailedStatus.
        switch (matcher.LastRunResult()) {
            case RegexRunResult::RunAborted:
                outcome.failureStatus = MatchStoppedAtLimitStatus();
                break;
            case RegexRunResult::PatternTooLarge:
                outcome.failureStatus = PatternTooLargeStatus();
                break;
            default:
                outcome.failureStatus = MatchFailedStatus();
                break;
        }
        return outcome;
    }
    if (stop.stop_requested()) return outcome;  // the caller drops it
    outcome.table = BuildMatchResultTable(matcher.TakeMatches());
    outcome.succeeded = true;
    return outcome;
}

const Text& CreatingExpressionStatus() { return LOCAL_TEXT("创建表达式中..."); }

const Text& MatchingStatus() { return LOCAL_TEXT("匹配中..."); }

// For 42 matches and 3 groups the text ends in 匹配数量：42-子匹配数量：3.
Text MatchSucceededStatus(std::size_t matchCount, int groupCount) {
    return LOCAL_TEXT("匹配成功-匹配数量：") + std::to_string(matchCount) + LOCAL_TEXT("-子匹配数量：") +
           std::to_string(groupCount);
}

const Text& MatchFailedStatus() { return LOCAL_TEXT("匹配失败，请检检查正则语句是否有误，数量：0"); }

const Text& PatternTooLargeStatus() {
    return LOCAL_TEXT("表达式太长，超出了正则引擎能编译的大小，请缩短正则语句，数量：0");
}

const Text& MatchStoppedAtLimitStatus() {
    return LOCAL_TEXT("匹配已停止，超出引擎的匹配次数上限，请简化正则语句，数量：0");
}

}  // namespace tvr
