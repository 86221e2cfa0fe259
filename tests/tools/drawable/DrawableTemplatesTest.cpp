/*
 * Pins the built-in drawable XML templates byte for byte and checks which template number the
 * options select. FingerprintOf reduces a text to its line count, its three kinds of line end and
 * its lines with a trailing blank, so any change to whitespace or line ends shows up as a changed
 * count. Selected odd lines are then matched literally. Both Choose functions are checked against
 * tables covering each corner mode group, every tick combination for mode 0, and out-of-range
 * modes.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tools/drawable/DrawableTemplates.h"

namespace tvr {
namespace {

// Lines and line ends of one template text; the last line has no end.
struct Fingerprint {
    // One more than all line ends together, since the text after the last LF is a line too.
    int lines = 0;
    int crLf = 0;
    int lf = 0;
    // CR CR LF ends, counted apart so they are not also taken as CR LF.
    int crCrLf = 0;
    // Lines whose last character before the line end is a blank.
    int linesEndingInBlank = 0;
    bool operator==(const Fingerprint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fingerprint& f) {
    return out << "{lines " << f.lines << ", CR LF " << f.crLf << ", LF " << f.lf << ", CR CR LF " << f.crCrLf
               << ", ending in a blank " << f.linesEndingInBlank << "}";
}

// Walks the text LF by LF, and an empty text still counts as one line with no end. For example, a,
// blank, CR, LF, b gives 2 lines, one CR LF end and one line ending in a blank.
Fingerprint FingerprintOf(std::string_view text) {
    Fingerprint f;
    std::size_t start = 0;
    while (true) {
        ++f.lines;
        const std::size_t lf = text.find('\n', start);
        std::string_view line = text.substr(start, lf == std::string_view::npos ? text.npos : lf - start);
        if (lf != std::string_view::npos) {
            // The longer ending is tested first; otherwise a CR CR LF end would count as CR LF and
            // leave a CR on the line.
            if (line.ends_with("\r\r")) {
                ++f.crCrLf;
                line.remove_suffix(2);
            } else if (line.ends_with('\r')) {
                ++f.crLf;
                line.remove_suffix(1);
            } else {
                ++f.lf;
            }
        }
        // Checked after the CRs are removed, so a blank just before the line end counts.
        if (line.ends_with(' ')) ++f.linesEndingInBlank;
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return f;
}

// Counted from the template tables: line count, then CR LF, LF and CR CR LF
// ends, then lines whose last character before the end is a blank.
TEST(DrawableTemplates, EachTemplateHasItsLinesAndLineEnds) {
    // In every row the three end counts add up to one less than the line count. For example, 21 +
    // 23 + 0 = 44 for the 45 lines of selector 1.
    const struct {
        bool selector;
        int number;
        Fingerprint expected;
    } cases[] = {
        {true, 1, {45, 21, 23, 0, 1}},  {true, 2, {32, 14, 17, 0, 1}},  {true, 3, {54, 31, 22, 0, 11}},
        {true, 4, {41, 24, 16, 0, 11}}, {false, 1, {44, 42, 1, 0, 6}},  {false, 2, {42, 41, 0, 0, 6}},
        {false, 3, {27, 18, 8, 0, 0}},  {false, 4, {26, 18, 7, 0, 0}},  {false, 5, {40, 38, 1, 0, 5}},
        {false, 6, {38, 37, 0, 0, 5}},  {false, 7, {16, 0, 11, 4, 4}},  {false, 8, {14, 0, 9, 4, 4}},
        {false, 9, {18, 14, 2, 1, 7}},  {false, 10, {18, 14, 2, 1, 8}}, {false, 11, {19, 1, 11, 6, 6}},
        {false, 12, {17, 1, 9, 6, 6}},
    };
    for (const auto& c : cases) {
        const std::string_view text = c.selector ? SelectorTemplate(c.number) : BackgroundTemplate(c.number);
        EXPECT_EQ(FingerprintOf(text), c.expected) << (c.selector ? "selector " : "background ") << c.number;
        EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    }
    // Selector numbers 0 and 5 and background number 13 lie outside the tables and give empty
    // text.
    EXPECT_TRUE(SelectorTemplate(0).empty());
    EXPECT_TRUE(SelectorTemplate(5).empty());
    EXPECT_TRUE(BackgroundTemplate(13).empty());
}

TEST(DrawableTemplates, KeepTheirOddLinesByteForByte) {
    // The selector's inner stroke line is indented 13 blanks in the pressed
    // item and 14 in the normal one; the pressed item's close tag has a
    // trailing blank.
    EXPECT_NE(SelectorTemplate(1).find("\r\n             <stroke\r\n"), std::string_view::npos);
    EXPECT_NE(SelectorTemplate(1).find("\r\n              <stroke\r\n"), std::string_view::npos);
    EXPECT_NE(SelectorTemplate(2).find("    </item> \r\n\r\n    <item>"), std::string_view::npos);
    // Template 4 indents its stroke's corners by 3 blanks, template 3 by 2.
    EXPECT_NE(BackgroundTemplate(4).find("\r\n   <corners android:radius=\"4dp\" />\r\n  </shape>"),
              std::string_view::npos);
    EXPECT_NE(BackgroundTemplate(3).find("\r\n  <corners android:radius=\"4dp\" />\r\n  </shape>"),
              std::string_view::npos);
    // Template 10 keeps the 8 blanks after the start colour.
    EXPECT_NE(BackgroundTemplate(10).find("android:startColor=\"颜色值1\"        \n"),
              std::string_view::npos);
    // Template 10 has no second colour placeholder to fill.
    EXPECT_EQ(BackgroundTemplate(10).find(kColourWord2), std::string_view::npos);
    EXPECT_TRUE(BackgroundTemplate(11).ends_with("\n\r\n        </shape>"));
    // Template 7 carries CR CR LF ends inside its opening shape tag, mixed with plain LF ends.
    EXPECT_NE(BackgroundTemplate(7).find(
                  "<shape \r\r\nxmlns:android=\"http://schemas.android.com/apk/res/android\"\n"
                  "    \r\r\nandroid:shape=\"rectangle\">\n"),
              std::string_view::npos);
}

TEST(DrawableTemplates, TheOptionsChooseTheTemplate) {
    const struct {
        int cornerMode;
        bool shadow, border, middle;
        int expected;
    } background[] = {
        {0, true, true, true, 1},     {0, true, true, false, 2},    {0, false, true, true, 3},
        {0, false, true, false, 4},   {0, true, false, true, 5},    {0, true, false, false, 6},
        {0, false, false, true, 7},   {0, false, false, false, 8},  {1, false, true, true, 9},
        {8, true, true, true, 9},     {4, true, true, false, 10},   {2, true, false, true, 11},
        {5, false, false, true, 11},  {7, false, false, false, 12}, {9, true, true, true, 1},
        {-1, false, false, false, 8},
    };
    // For mode 0 the number is 1, plus 4 without border, 2 without shadow and 1 without middle
    // colour; shadow and middle alone give 1 + 4 = 5. Modes 1 to 8 ignore the shadow and give 9,
    // plus 2 without border and 1 without middle. Modes 9 and -1 are taken as mode 0.
    for (const auto& c : background)
        EXPECT_EQ(ChooseBackgroundTemplate(c.cornerMode, c.shadow, c.border, c.middle), c.expected)
            << "mode " << c.cornerMode << " S " << c.shadow << " B " << c.border << " M " << c.middle;

    const struct {
        int cornerMode;
        bool border;
        int expected;
    } selector[] = {{0, true, 1}, {0, false, 2}, {1, true, 3}, {8, true, 3}, {3, false, 4}, {9, false, 2}};
    // Selectors give 1 or 2 for mode 0 and 3 or 4 for modes 1 to 8, the lower number with the
    // border. Mode 9 falls back to mode 0's choice.
    for (const auto& c : selector)
        EXPECT_EQ(ChooseSelectorTemplate(c.cornerMode, c.border), c.expected)
            << "mode " << c.cornerMode << " border " << c.border;
}

}  // namespace
}  // namespace tvr
