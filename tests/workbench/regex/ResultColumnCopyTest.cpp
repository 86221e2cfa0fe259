/*
 * Tests the helpers that copy regex result columns. CopyableColumns keeps each titled column with
 * its own index. JoinResultColumns writes one CRLF-ended line per row from the ticked columns.
 */
#include <gtest/gtest.h>

#include "support/LocalText.h"
#include "workbench/regex/ResultColumnCopy.h"

namespace tvr {
namespace {

TEST(CopyableColumns, LeavesOutEmptyTitlesWithoutShifting) {
    // Column 0 has a title but is still left out. The untitled column at index 2 is dropped
    // without renumbering, so the last title keeps index 3.
    const auto columns = CopyableColumns({L("序号"), L("匹配文本"), "", L("子文本2")});
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].column, 1);
    EXPECT_EQ(columns[0].title, L("匹配文本"));
    EXPECT_EQ(columns[1].column, 3);
    EXPECT_EQ(columns[1].title, L("子文本2"));
}

TEST(JoinResultColumns, RowsOfTickedCells) {
    const std::vector<std::vector<Text>> rows = {{"1", "m1", "a1", "b1"}, {"2", "m2", "a2", "b2"}};
    struct Case {
        const char* name;
        std::vector<int> columns;
        const char* separator;
        const char* expected;
    };
    // Each row ends with CRLF even when nothing is ticked. An index past a row's four cells gives
    // an empty cell, so "m1," keeps its separator.
    const Case cases[] = {
        {"match and second group", {1, 3}, "&", "m1&b1\r\nm2&b2\r\n"},
        {"empty separator", {1, 2, 3}, "", "m1a1b1\r\nm2a2b2\r\n"},
        {"one column has no separator", {2}, "&", "a1\r\na2\r\n"},
        {"nothing ticked gives empty lines", {}, "&", "\r\n\r\n"},
        {"column past the row", {1, 9}, ",", "m1,\r\nm2,\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinResultColumns(rows, c.columns, c.separator), c.expected) << c.name;
}

}  // namespace
}  // namespace tvr
