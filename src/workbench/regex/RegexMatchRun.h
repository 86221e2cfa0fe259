#pragma once
// One run of the regex tester, without any window: the expression goes over
// the subject with the tester's two options, and the outcome is either the
// result table or a failure (a refused pattern, or one that hit the engine's
// limits). Also the status texts the tester shows around a run.
#include <stop_token>

#include "services/Text.h"
#include "workbench/regex/MatchResultTable.h"

namespace tvr {

struct RegexMatchRequest {
    Text subject;
    Text expression;
    bool caseSensitive = true;
    // "^" and "$" at every line, and every match instead of the first.
    bool multiLine = true;
};

struct RegexMatchOutcome {
    bool succeeded = false;
    MatchResultTable table;  // empty unless succeeded
    // The status text of a failed run: MatchFailedStatus() for a refused
    // expression, PatternTooLargeStatus() for one refused for its size,
    // MatchStoppedAtLimitStatus() for one that hit the engine's limits.
    Text failureStatus;
};

// The request's subject is kept by the outcome's table, not copied. A stop
// requested during the run gives an outcome that did not succeed and holds nothing.
RegexMatchOutcome RunRegexMatch(RegexMatchRequest request, std::stop_token stop = {});

// "创建表达式中..."
const Text& CreatingExpressionStatus();
// "匹配中..."
const Text& MatchingStatus();
// "匹配成功-匹配数量：<count>-子匹配数量：<groups>"
Text MatchSucceededStatus(std::size_t matchCount, int groupCount);
// "匹配失败，请检检查正则语句是否有误，数量：0"
const Text& MatchFailedStatus();
// "表达式太长，超出了正则引擎能编译的大小，请缩短正则语句，数量：0"
const Text& PatternTooLargeStatus();
// "匹配已停止，超出引擎的匹配次数上限，请简化正则语句，数量：0"
const Text& MatchStoppedAtLimitStatus();

}  // namespace tvr
