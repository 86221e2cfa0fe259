/*
 * Checks RunRegexMatch, which turns a subject, an expression and the case and multi-line flags
 * into a RegexMatchOutcome that holds either a table of matches or a failure status. Titles and
 * Rows flatten a table into plain vectors, so each test can compare a whole header or a whole body
 * in one assertion. The tests cover the column layout, how the two flags change anchors and match
 * counts, empty and non-participating groups, and the three separate failure statuses. The status
 * text builders and the stop token are checked on their own.
 */
#include <gtest/gtest.h>

#include "support/LocalText.h"
#include "workbench/regex/RegexMatchRun.h"

namespace tvr {
namespace {

// Gathers the titles in column order, so a test can compare the header as one vector.
std::vector<Text> Titles(const MatchResultTable& table) {
    std::vector<Text> titles;
    for (const MatchResultColumn& column : table.columns) titles.push_back(column.title);
    return titles;
}

// Reads every cell through cell(r, c) and sizes the result by rowCount(), so a table with no
// matches gives an empty vector.
std::vector<std::vector<Text>> Rows(const MatchResultTable& table) {
    std::vector<std::vector<Text>> rows(table.rowCount());
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        for (std::size_t c = 0; c < table.columnCount(); ++c) rows[r].emplace_back(table.cell(r, c));
    return rows;
}

// Takes the expression first for readability, but the request wants the subject first. The
// defaults tick both boxes, as the page does when it starts.
RegexMatchOutcome RunOver(std::string_view expression, std::string_view subject, bool caseSensitive = true,
                          bool multiLine = true) {
    return RunRegexMatch({Text(subject), Text(expression), caseSensitive, multiLine});
}

// Two matches of two groups. Column 0 numbers the matches from 1, column 1 holds the whole match
// and each group gets one more column, so "33-44" becomes the row {"2", "33-44", "33", "44"}.
TEST(RegexMatchRun, TableHasANumberedRowPerMatchAndAColumnPerGroup) {
    const RegexMatchOutcome outcome = RunOver("(\\d+)-(\\d+)", "1-2 33-44");
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(Titles(outcome.table),
              (std::vector<Text>{L("序号"), L("匹配文本"), L("子文本1"), L("子文本2")}));
    // The number column is 50 wide; the match column and every group column are 100.
    EXPECT_EQ(outcome.table.columns[0].width, 50);
    EXPECT_EQ(outcome.table.columns[1].width, 100);
    EXPECT_EQ(outcome.table.columns[3].width, 100);
    EXPECT_EQ(outcome.table.groupCount, 2);
    EXPECT_EQ(Rows(outcome.table),
              (std::vector<std::vector<Text>>{{"1", "1-2", "1", "2"}, {"2", "33-44", "33", "44"}}));
}

// The subject breaks its lines with CR LF. Case-sensitive multi-line mode finds ab1 and ab2 but
// not AB3; case-insensitive mode adds AB3.
TEST(RegexMatchRun, MultiLineBoxDrivesBothLineAnchorsAndAllMatches) {
    const Text subject = "ab1\r\nab2\r\nAB3";
    struct Case {
        bool caseSensitive;
        bool multiLine;
        std::vector<std::vector<Text>> rows;
    };
    for (const Case& c : {
             Case{true, true, {{"1", "ab1", "1"}, {"2", "ab2", "2"}}},
             Case{false, true, {{"1", "ab1", "1"}, {"2", "ab2", "2"}, {"3", "AB3", "3"}}},
             // Unticked: only the first match, and "^" only at the start of the text.
             Case{false, false, {{"1", "ab1", "1"}}},
         }) {
        const RegexMatchOutcome outcome = RunOver("^ab(\\d)", subject, c.caseSensitive, c.multiLine);
        ASSERT_TRUE(outcome.succeeded);
        // Streaming both flags names the failing case in the gtest message.
        EXPECT_EQ(Rows(outcome.table), c.rows) << c.caseSensitive << c.multiLine;
    }
    // Without line mode "$" holds only at the end of the text.
    EXPECT_EQ(Rows(RunOver("ab(\\d)$", subject, false, false).table),
              (std::vector<std::vector<Text>>{{"1", "AB3", "3"}}));
}

// Even though the pattern has two groups, no match gives no group columns and a group count of 0.
TEST(RegexMatchRun, NoMatchIsASuccessWithTheTwoFixedColumnsOnly) {
    const RegexMatchOutcome outcome = RunOver("(x)(y)", "abc");
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(Titles(outcome.table), (std::vector<Text>{L("序号"), L("匹配文本")}));
    EXPECT_EQ(outcome.table.rowCount(), 0u);
    EXPECT_EQ(outcome.table.groupCount, 0);
    EXPECT_TRUE(RunOver("", "").succeeded);  // empty inputs are not refused
}

// The first match takes the second alternative, so its group 1 cell is empty; the second match is
// the reverse.
TEST(RegexMatchRun, GroupThatTookNoPartIsAnEmptyCellAndLocalTextSurvives) {
    const RegexMatchOutcome outcome = RunOver(L("(甲)|(乙)"), L("乙甲"));
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(Rows(outcome.table),
              (std::vector<std::vector<Text>>{{"1", L("乙"), "", L("乙")}, {"2", L("甲"), L("甲"), ""}}));
}

// Each kind of failure carries its own status text, and a success leaves the status empty.
TEST(RegexMatchRun, RefusedAndRunawayPatternsFailWithTheirOwnStatus) {
    const RegexMatchOutcome refused = RunOver("(abc", "abc");
    EXPECT_FALSE(refused.succeeded);
    EXPECT_EQ(refused.failureStatus, L("匹配失败，请检检查正则语句是否有误，数量：0"));
    // A valid expression that backtracks past the limit is not called wrong.
    const RegexMatchOutcome runaway = RunOver("(a+)+$", std::string(36, 'a') + "!");
    EXPECT_FALSE(runaway.succeeded);
    // A runaway outcome has no columns at all, not even the two fixed ones.
    EXPECT_EQ(runaway.table.columnCount(), 0u);
    EXPECT_EQ(runaway.failureStatus, L("匹配已停止，超出引擎的匹配次数上限，请简化正则语句，数量：0"));
    // An expression too large for the engine is not called wrong either.
    std::string large;
    // 20000 alternatives such as "word0|", "word1|" and so on make the expression too large to
    // compile.
    for (int i = 0; i < 20000; ++i) large += "word" + std::to_string(i) + "|";
    EXPECT_EQ(RunOver(large + "end", "end").failureStatus,
              L("表达式太长，超出了正则引擎能编译的大小，请缩短正则语句，数量：0"));
    EXPECT_EQ(RunOver("(\\d)", "1").failureStatus, "");
}

// Counts appear in plain decimal with no grouping, so 1000000 stays as seven digits.
TEST(RegexMatchRun, StatusTextsGivePlainDecimalNumbers) {
    EXPECT_EQ(MatchSucceededStatus(2, 2), L("匹配成功-匹配数量：2-子匹配数量：2"));
    EXPECT_EQ(MatchSucceededStatus(1000000, 0), L("匹配成功-匹配数量：1000000-子匹配数量：0"));
    EXPECT_EQ(MatchFailedStatus(), L("匹配失败，请检检查正则语句是否有误，数量：0"));
}

// The stop is requested before the run begins. The test only asks for fewer rows than the 20000 a
// full run would give, not for none.
TEST(RegexMatchRun, AStopRequestEndsTheTableEarly) {
    std::string subject;
    for (int i = 0; i < 20000; ++i) subject += "a";
    std::stop_source stop;
    stop.request_stop();
    const RegexMatchOutcome outcome = RunRegexMatch({subject, "a", true, true}, stop.get_token());
    EXPECT_LT(outcome.table.rowCount(), 20000u);
}

}  // namespace
}  // namespace tvr
