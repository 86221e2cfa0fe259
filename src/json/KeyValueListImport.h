#pragma once
// The JSON builder's bulk import: a text file cut into a list of keys, a list
// of values, or both at once from lines of key, separator, value.
#include <cstdint>
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

// The largest file the import reads: each entry becomes an item of a list on
// the page, filled at once on the UI thread; 1 MB gives at most half a
// million entries, which the lists take in a few seconds.
inline constexpr std::uint64_t kMostKeyListBytes = std::uint64_t{1} << 20;

// A separator as typed into its box: every backslash-n stands for CR LF.
Text SeparatorFromTyped(std::string_view typed);

// The file's text as the import splits it: a bare LF line end counts as
// CR LF, so files written on this system split like files from Windows.
Text ImportedFileText(std::string_view text);

// The pieces between the separators, one list entry each. A file that ends
// with the separator gives no empty entry after it.
std::vector<Text> SplitListEntries(std::string_view text, std::string_view separator);

struct KeyValueLists {
    std::vector<Text> keys;
    std::vector<Text> values;
};

// Lines cut at `lineSeparator`; a line cut at `pairSeparator` into exactly two
// pieces gives one key and one value, every other line is skipped.
KeyValueLists SplitKeyValueLines(std::string_view text, std::string_view lineSeparator,
                                 std::string_view pairSeparator);

}  // namespace tvr
