/*
 * Turns record-file text into rows of field values. RecordListPattern gives one regular expression
 * per list, and RecordFieldCount says how many capture groups that expression holds.
 * ParseRecordListText runs the pattern over the whole text and copies groups 1 to that count of
 * every match into one RecordFields.
 */
#include "online/RecordListText.h"

#include "services/LocalLiteral.h"
#include "services/RegexMatcher.h"

namespace tvr {

const Text& RecordListPattern(RecordList list) {
    switch (list) {
        case RecordList::SharedEndpoints:
            return LOCAL_TEXT(
                R"(分享者：(.*?)&&\s*?QQ群：(.*?)&&\s*?是否失效：(.*?)&&\s*?接口地址：(.*?)&&\s*?用途介绍：(.*?)&&)");
        case RecordList::SharedSites:
            return LOCAL_TEXT(
                R"(分享者：(.*?)&&\s*?网站名称：(.*?)&&\s*?网址：(.*?)&&\s*?用途介绍：(.*?)&&)");
        case RecordList::OrderTakers:
            return LOCAL_TEXT(
                R"(开发者：(.*?)&&\s*?联系方式：(.*?)&&\s*?产品信息：(.*?)&&\s*?接单内容：(.*?)&&)");
        case RecordList::ProgrammingGroups:
            break;
    }
    // ProgrammingGroups breaks out of the switch to share this return, which also serves any value
    // outside the enum's four.
    return LOCAL_TEXT(R"(群类型：(.*?)&&\s*?群账号：(.*?)&&\s*?群昵称：(.*?)&&\s*?群介绍：(.*?)&&)");
}

// Must agree with the group count in RecordListPattern: only the shared-endpoints pattern has five
// groups, and the other three have four.
int RecordFieldCount(RecordList list) { return list == RecordList::SharedEndpoints ? 5 : 4; }

std::vector<RecordFields> ParseRecordListText(RecordList list, std::string_view text) {
    RegexMatcher matcher;
    std::vector<RecordFields> records;
    // With no match at all the empty vector is returned.
    if (!matcher.Match(RecordListPattern(list), text, false, true, true)) return records;
    const int fieldCount = RecordFieldCount(list);
    records.reserve(static_cast<std::size_t>(matcher.MatchCount()));
    // Matches and groups count from 1, so a text holding three records gives MatchCount 3 and
    // three vectors of fieldCount values each.
    for (int i = 1; i <= matcher.MatchCount(); ++i) {
        RecordFields& fields = records.emplace_back();
        fields.reserve(static_cast<std::size_t>(fieldCount));
        for (int j = 1; j <= fieldCount; ++j) fields.emplace_back(matcher.SubMatchView(i, j));
    }
    return records;
}

}  // namespace tvr
