/*
 * Builds and stores the regex tester's result grid. MatchResultCells packs every cell into one
 * text buffer with a list of end offsets, so cell (row, column) is entry row * columnCount +
 * column. MatchResultTable holds that store behind a shared pointer and copies it only when
 * another holder still shares it. BuildMatchResultTable sizes the buffer exactly, then fills it
 * row by row from the matcher.
 */
#include "workbench/MatchResultTable.h"

#include <charconv>
#include <string>

#include "services/LocalLiteral.h"
#include "services/RegexMatcher.h"

namespace tvr {
namespace {

constexpr int kNumberWidth = 50;
constexpr int kTextWidth = 100;
// How many rows are built between two looks at the stop token.
constexpr int kRowsPerStopCheck = 4096;

// Counts decimal digits: 9 gives 1, 10 gives 2, 4096 gives 4; zero and negative numbers give 1.
std::size_t DecimalDigits(int number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

}  // namespace

std::string_view MatchResultCells::cell(std::size_t row, std::size_t column) const {
    if (column >= columnCount_) return {};
    const std::size_t index = row * columnCount_ + column;
    if (index >= cellEnds_.size()) return {};
    // A cell starts where the one before it ended; with ends {1, 4}, cell 1 is bytes 1 up to 4.
    const std::size_t begin = index == 0 ? 0 : cellEnds_[index - 1];
    return std::string_view(text_).substr(begin, cellEnds_[index] - begin);
}

void MatchResultCells::Append(std::string_view text) {
    text_.append(text);
    cellEnds_.push_back(text_.size());
}

void MatchResultCells::Reserve(std::size_t rows, std::size_t textBytes) {
    cellEnds_.reserve(rows * columnCount_);
    text_.reserve(textBytes);
}

std::string_view MatchResultTable::cell(std::size_t row, std::size_t column) const {
    return cells_ ? cells_->cell(row, column) : std::string_view();
}

MatchResultCells& MatchResultTable::WritableCells() {
    // A store made for another column count is replaced by an empty one, and its cells are
    // dropped; a store still held through cells() is copied first, so earlier holders keep what
    // they saw.
    if (!cells_ || cells_->columnCount() != columns.size())
        cells_ = std::make_shared<MatchResultCells>(columns.size());
    else if (cells_.use_count() > 1)
        cells_ = std::make_shared<MatchResultCells>(*cells_);
    return *cells_;
}

void MatchResultTable::AppendCell(std::string_view text) { WritableCells().Append(text); }

void MatchResultTable::ReserveRows(std::size_t rows, std::size_t textBytes) {
    WritableCells().Reserve(rows, textBytes);
}

std::vector<MatchResultColumn> MatchResultColumns(int groupCount) {
    std::vector<MatchResultColumn> columns;
    columns.reserve(static_cast<std::size_t>(2 + (groupCount > 0 ? groupCount : 0)));
    columns.push_back({LOCAL_TEXT("序号"), kNumberWidth});
    columns.push_back({LOCAL_TEXT("匹配文本"), kTextWidth});
    // Groups are numbered from 1, so 2 groups give 4 columns.
    for (int j = 1; j <= groupCount; ++j)
        columns.push_back({LOCAL_TEXT("子文本") + std::to_string(j), kTextWidth});
    return columns;
}

MatchResultTable BuildMatchResultTable(const RegexMatcher& matcher, std::stop_token stop) {
    MatchResultTable table;
    table.groupCount = matcher.SubMatchCount();
    table.columns = MatchResultColumns(table.groupCount);
    const int count = matcher.MatchCount();
    // The exact size of the text, so it is written once without moving.
    std::size_t textBytes = 0;
    // Adds the row number's digits plus the match and each group's text, exactly what the fill
    // loop below appends.
    for (int i = 1; i <= count; ++i) {
        textBytes += DecimalDigits(i) + matcher.MatchView(i).size();
        for (int j = 1; j <= table.groupCount; ++j) textBytes += matcher.SubMatchView(i, j).size();
    }
    table.ReserveRows(static_cast<std::size_t>(count), textBytes);
    char number[16];
    for (int i = 1; i <= count; ++i) {
        // The token is checked only on every 4096th row, before that row starts, so an early stop
        // still leaves whole rows.
        if (i % kRowsPerStopCheck == 0 && stop.stop_requested()) break;
        // 16 bytes hold any int in decimal.
        const auto written = std::to_chars(number, number + sizeof number, i);
        table.AppendCell(std::string_view(number, static_cast<std::size_t>(written.ptr - number)));
        table.AppendCell(matcher.MatchView(i));
        for (int j = 1; j <= table.groupCount; ++j) table.AppendCell(matcher.SubMatchView(i, j));
    }
    return table;
}

}  // namespace tvr
