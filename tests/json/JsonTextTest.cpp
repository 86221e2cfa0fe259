/*
 * Tests JsonText, the byte string type. Texts up to kInlineCapacity are held inline with no heap
 * bytes, and longer ones go on the heap. Copies, moves and assignments from a text's own bytes
 * must each leave independent contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "json/JsonText.h"

using namespace tvr;

namespace {

TEST(JsonText, HoldsShortTextsInlineAndLongOnesOnTheHeap) {
    // HeapBytes is 0 up to kInlineCapacity and the full length beyond it.
    for (const std::size_t length : {0, 1, 14, 15, 16, 17, 300}) {
        const std::string source(length, 'x');
        const JsonText text(source);
        EXPECT_EQ(text.size(), length);
        EXPECT_EQ(text.view(), source);
        EXPECT_EQ(text.HeapBytes(), length > JsonText::kInlineCapacity ? length : 0) << length;
    }
}

TEST(JsonText, CopiesAndMovesOwnTheirBytes) {
    // Runs once with an inline text and once with a heap one.
    for (const std::string& source : {std::string("short"), std::string(40, 'L')}) {
        JsonText original(source);
        JsonText copy(original);
        JsonText assigned;
        assigned = original;
        EXPECT_EQ(copy, original);
        EXPECT_EQ(assigned, source);
        original = "changed";
        EXPECT_EQ(copy.view(), source);
        JsonText moved(std::move(copy));
        EXPECT_EQ(moved.view(), source);
        EXPECT_TRUE(copy.empty());  // a moved-from text is empty
        assigned = std::move(moved);
        EXPECT_EQ(assigned.view(), source);
        assigned.clear();
        EXPECT_TRUE(assigned.empty());
    }
}

// The source view points into the target's own bytes, so assignment must read it before replacing
// the storage.
TEST(JsonText, AssignsFromAPartOfItself) {
    JsonText longText(std::string("0123456789abcdefghijklmnopqrstuvwxyz"));
    longText = longText.view().substr(10);  // shorter, still on the heap
    EXPECT_EQ(longText.view(), "abcdefghijklmnopqrstuvwxyz");
    longText = longText.view().substr(0, 26);  // the same length
    EXPECT_EQ(longText.view(), "abcdefghijklmnopqrstuvwxyz");
    longText = longText.view().substr(20);  // short enough to go inline
    EXPECT_EQ(longText.view(), "uvwxyz");
    JsonText shortText("abcdef");
    shortText = shortText.view().substr(2);
    EXPECT_EQ(shortText.view(), "cdef");
    const JsonText& same = shortText;
    shortText = same;
    EXPECT_EQ(shortText.view(), "cdef");
}

TEST(JsonText, KeepsZeroBytesAndComparesByContent) {
    // The length comes from the view, not from a terminating zero.
    const JsonText withZero(std::string_view("a\0b", 3));
    EXPECT_EQ(withZero.size(), 3u);
    EXPECT_NE(withZero, "a");
    EXPECT_EQ(JsonText("abc"), std::string("abc"));
    EXPECT_EQ(JsonText("abc").str(), "abc");
}

}  // namespace
