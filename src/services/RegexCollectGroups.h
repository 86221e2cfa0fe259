#pragma once
// Runs one expression over a page text and appends chosen capture groups of
// every match to up to five lists, so that entry k of each list belongs to
// match k. The match ignores case, "^" and "$" hold only at the ends of the
// text, every match is taken and "#引号" in the pattern stands for a double
// quote. On a refused pattern or no match the lists keep what they held;
// otherwise every list passed is emptied first and filled with one entry per
// match, except list3..list5 whose group is 0 or less (left empty).
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

// group1 below 1 counts as 1, group2 below 1 as 2.
void RegexCollectGroups(std::string_view subject, std::string_view pattern, std::vector<Text>& list1,
                        std::vector<Text>& list2, int group1 = 1, int group2 = 2,
                        std::vector<Text>* list3 = nullptr, int group3 = 0,
                        std::vector<Text>* list4 = nullptr, int group4 = 0,
                        std::vector<Text>* list5 = nullptr, int group5 = 0);

}  // namespace tvr
