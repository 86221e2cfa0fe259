#pragma once
// A row of sub-tab buttons stands for the tab strip of a paged control. The
// button of the current page is drawn yellow, the others white, and every
// button hovers yellow.
#include <span>

namespace tvr {

class SuperButton;

// `row` lists the buttons in page order. A page outside the row changes
// nothing.
void HighlightSubTabRow(std::span<SuperButton* const> row, int page);

}  // namespace tvr
