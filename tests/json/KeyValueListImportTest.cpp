// The builder's bulk import: typed separators, line ends of either system,
// and which lines give pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/KeyValueListImport.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

using Texts = std::vector<std::string>;

// Each typed backslash-n pair becomes CRLF; every other byte, a lone backslash included, is kept
// as typed, and empty input stays empty.
TEST(KeyValueListImport, TypedSeparators) {
    struct Case {
        std::string typed;
        std::string separator;
    };
    const Case cases[] = {
        {"\\n", "\r\n"},
        {"&", "&"},
        {"\\n\\n", "\r\n\r\n"},
        {"a\\nb", "a\r\nb"},
        {"\\", "\\"},
        // a backslash that is the trail byte of a local character starts no \n
        {"\x81\x5Cn", "\x81\x5Cn"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SeparatorFromTyped(c.typed), c.separator) << c.typed;
}

// Between ImportedFileText and SplitListEntries, LF-only files split on a CRLF separator just as
// CRLF files do.
TEST(KeyValueListImport, ListEntries) {
    struct Case {
        const char* what;
        std::string file;
        std::string separator;
        Texts entries;
    };
    const Case cases[] = {
        {"Windows lines", "a\r\nb\r\nc", "\r\n", {"a", "b", "c"}},
        {"Linux lines", "a\nb\nc\n", "\r\n", {"a", "b", "c"}},
        {"trailing line end gives no empty entry", "a\r\nb\r\n", "\r\n", {"a", "b"}},
        {"blank line inside is kept", "a\r\n\r\nb", "\r\n", {"a", "", "b"}},
        {"other separator", "x,y,,z", ",", {"x", "y", "", "z"}},
        {"separator not in the file", "a\r\nb", "|", {"a\r\nb"}},
        {"empty separator: the whole text", "a\r\nb", "", {"a\r\nb"}},
        {"empty file", "", "\r\n", {}},
        {"local text", L("键一") + "\n" + L("键二"), "\r\n", {L("键一"), L("键二")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One trailing separator gives no empty last entry, but empty pieces inside the text are
        // kept; an empty or absent separator returns the whole text as one entry.
        EXPECT_EQ(SplitListEntries(ImportedFileText(c.file), c.separator), c.entries);
    }
}

// Each piece yields a pair only when it holds exactly one pair separator. The line without one and
// the line with two are both dropped. Either side of a kept pair may be empty.
TEST(KeyValueListImport, KeyValueLines) {
    const KeyValueLists lists = SplitKeyValueLines(
        ImportedFileText("name&test\nno separator\nid&1\na&b&c\n&empty key\nempty value&\n" + L("键") + "&" +
                         L("值") + "\n"),
        "\r\n", "&");
    EXPECT_EQ(lists.keys, Texts({"name", "id", "", "empty value", L("键")}));
    EXPECT_EQ(lists.values, Texts({"test", "1", "empty key", "", L("值")}));

    // A bare '=' gives an empty key and an empty value, while 'b', lacking a separator, is
    // skipped.
    const KeyValueLists crlfPairs = SplitKeyValueLines("a=1\r\nb\r\n=\r\nc=3", "\r\n", "=");
    EXPECT_EQ(crlfPairs.keys, Texts({"a", "", "c"}));
    EXPECT_EQ(crlfPairs.values, Texts({"1", "", "3"}));

    // A pair separator that holds a line break spans lines only within one piece.
    const KeyValueLists byBlankLine = SplitKeyValueLines("k1\r\nv1;k2\r\nv2", ";", "\r\n");
    EXPECT_EQ(byBlankLine.keys, Texts({"k1", "k2"}));
    EXPECT_EQ(byBlankLine.values, Texts({"v1", "v2"}));
}

}  // namespace
