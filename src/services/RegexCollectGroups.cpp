/*
 * Runs one regex match over the subject and spreads chosen capture groups of every match into up
 * to five parallel lists, one entry per match in each list. When the match fails or finds nothing,
 * it returns before any list is cleared, so callers keep their earlier contents.
 */
#include "services/RegexCollectGroups.h"

#include "services/RegexMatcher.h"

namespace tvr {

void RegexCollectGroups(std::string_view subject, std::string_view pattern, std::vector<Text>& list1,
                        std::vector<Text>& list2, int group1, int group2, std::vector<Text>* list3,
                        int group3, std::vector<Text>* list4, int group4, std::vector<Text>* list5,
                        int group5) {
    RegexMatcher matcher;
    if (!matcher.Match(pattern, subject, RegexOptions{.multiline = false, .quoteWord = true}) ||
        matcher.MatchCount() == 0)
        return;

    struct Column {
        std::vector<Text>* list;
        int group;
    };
    // The first two lists always get a group, with values below 1 falling back to groups 1 and 2;
    // a given optional list whose group is below 1 is cleared and left empty.
    const Column columns[] = {{&list1, group1 >= 1 ? group1 : 1},
                              {&list2, group2 >= 1 ? group2 : 2},
                              {list3, group3},
                              {list4, group4},
                              {list5, group5}};
    for (const Column& column : columns) {
        if (column.list) column.list->clear();
    }
    const int count = matcher.MatchCount();
    for (const Column& column : columns) {
        if (!column.list || column.group < 1) continue;
        column.list->reserve(static_cast<std::size_t>(count));
        // Matches are numbered from 1 here, so each list's entry k - 1 comes from match k.
        for (int i = 1; i <= count; ++i) column.list->push_back(matcher.SubMatchText(i, column.group));
    }
}

}  // namespace tvr
