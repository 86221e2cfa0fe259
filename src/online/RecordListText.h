#pragma once
// The record files behind the community lists. A record is its list's fields
// in a fixed order, each written "label：value&&", with only white space
// between the fields of one record; text between records is skipped. Labels
// match in either letter case and a value never holds a line break.
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

enum class RecordList { SharedEndpoints, SharedSites, OrderTakers, ProgrammingGroups };

// The field values of one record, in the list's order.
using RecordFields = std::vector<Text>;

// The pattern that reads one record of `list`: one group per field.
const Text& RecordListPattern(RecordList list);
// The number of fields of a record of `list`.
int RecordFieldCount(RecordList list);

// Every complete record of `text`, in file order.
std::vector<RecordFields> ParseRecordListText(RecordList list, std::string_view text);

}  // namespace tvr
