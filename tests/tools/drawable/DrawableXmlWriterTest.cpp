/*
 * Checks the text that BackgroundDrawableXml and SelectorDrawableXml produce from option structs,
 * and the writer that stores it. The generators fill the template the options choose. Tests look
 * for the attribute each option should set, count repeated attributes, compare whole outputs
 * against a filled template or a stored fixture, and sweep every combination for stray bytes. The
 * last test checks that WriteDrawableXmlFile replaces a file whole or not at all, using a process
 * file-size limit to make a write fail part way.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "services/AtomicFile.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"
#include "tools/drawable/DrawableTemplates.h"
#include "tools/drawable/DrawableXmlWriter.h"

namespace tvr {
namespace {

// Counts non-overlapping occurrences: each search resumes after the previous match, so aaaa holds
// aa twice.
std::size_t Count(const std::string& text, std::string_view word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++n;
    return n;
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Every background option combination and every selector one.
std::vector<BackgroundDrawableOptions> AllBackgroundOptions() {
    // 72 backgrounds: 9 corner modes times the 8 combinations of shadow, border and middle from
    // bits 1, 2 and 4.
    std::vector<BackgroundDrawableOptions> all;
    for (int mode = 0; mode <= 8; ++mode)
        for (int bits = 0; bits < 8; ++bits) {
            BackgroundDrawableOptions o;
            o.cornerMode = mode;
            o.shadow = bits & 1;
            o.border = bits & 2;
            o.middle = bits & 4;
            // (mode + bits) % 11 reaches every radius index from 0 to 10 across the sweep.
            o.radiusIndex = (mode + bits) % 11;
            o.directionIndex = bits % 4;
            all.push_back(o);
        }
    return all;
}

// 18 selectors: each corner mode with and without border, with the radius index equal to the mode.
std::vector<SelectorDrawableOptions> AllSelectorOptions() {
    std::vector<SelectorDrawableOptions> all;
    for (int mode = 0; mode <= 8; ++mode)
        for (bool border : {false, true}) {
            SelectorDrawableOptions o;
            o.cornerMode = mode;
            o.border = border;
            o.radiusIndex = mode;
            all.push_back(o);
        }
    return all;
}

// A finished file opens with the XML declaration, ends with a closing root tag and holds only
// ASCII bytes without NUL. An unfilled placeholder, such as the non-ASCII colour word in the
// templates, would fail the byte check.
void ExpectCleanFile(const std::string& xml, const std::string& label) {
    EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << label;
    EXPECT_TRUE(xml.ends_with("</selector>") || xml.ends_with("</layer-list>") || xml.ends_with("</shape>"))
        << label;
    // ASSERT returns from the helper at the first bad byte, so one broken file reports once rather
    // than once per byte.
    for (const char c : xml) ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80 && c != '\0') << label;
}

TEST(DrawableXmlWriter, EveryFilledFileIsPureAsciiWithNoWordLeft) {
    for (const auto& o : AllBackgroundOptions())
        ExpectCleanFile(BackgroundDrawableXml(o), "background mode " + std::to_string(o.cornerMode));
    for (const auto& o : AllSelectorOptions())
        ExpectCleanFile(SelectorDrawableXml(o), "selector mode " + std::to_string(o.cornerMode));
}

TEST(DrawableXmlWriter, BackgroundWithShadowBorderAndMiddleColour) {
    BackgroundDrawableOptions o;
    o.shadow = o.border = o.middle = true;
    // Colours in slot order: start, middle, end, border, shadow, as the expected attributes below
    // show.
    o.colours = {RgbColour(1, 2, 3), RgbColour(4, 5, 6), RgbColour(7, 8, 9), RgbColour(0xAA, 0xBB, 0xCC),
                 RgbColour(0xDE, 0xAD, 0x01)};
    o.radiusIndex = 3;  // "10"
    o.directionIndex = 3;
    const std::string xml = BackgroundDrawableXml(o);
    // No 4dp may remain, so every radius in the chosen template was replaced.
    EXPECT_EQ(Count(xml, "android:radius=\"10dp\""), 3u);  // shadow, shadow colour and gradient layers
    EXPECT_FALSE(Contains(xml, "4dp"));
    EXPECT_TRUE(Contains(xml, "<solid android:color=\"#DEAD01\" />"));
    // The semi-transparent black solid is fixed template text, not taken from the options.
    EXPECT_TRUE(Contains(xml, "<solid android:color=\"#55000000\" />"));
    EXPECT_TRUE(Contains(xml, "android:angle=\"90\""));
    EXPECT_TRUE(Contains(xml, "android:startColor=\"#010203\" />"));
    EXPECT_TRUE(Contains(xml, "android:centerColor=\"#040506\"\n"));
    EXPECT_TRUE(Contains(xml, "android:endColor=\"#070809\""));
    EXPECT_TRUE(Contains(xml, "android:color=\"#AABBCC\" />"));
}

TEST(DrawableXmlWriter, EachOptionReachesItsAttribute) {
    BackgroundDrawableOptions o;
    // Without the middle colour the gradient has no centre, but the shadow
    // templates still paint the middle colour as the gradient layer's solid.
    o.shadow = true;
    o.colours[kMiddleColour] = RgbColour(0, 128, 255);
    std::string xml = BackgroundDrawableXml(o);
    EXPECT_FALSE(Contains(xml, "centerColor"));
    EXPECT_TRUE(Contains(xml, "<solid android:color=\"#0080FF\" />"));
    EXPECT_FALSE(Contains(xml, "<stroke"));

    // Swapping shadow for border drops the fixed shadow solid and brings in a stroke.
    o.shadow = false;
    o.border = true;
    xml = BackgroundDrawableXml(o);
    EXPECT_FALSE(Contains(xml, "#55000000"));
    EXPECT_TRUE(Contains(xml, "<stroke"));

    // Radius item "0" turns every radius to 0dp.
    o.radiusIndex = 0;
    EXPECT_FALSE(Contains(BackgroundDrawableXml(o), "4dp"));
    // Border alone in mode 0 selects template 4, whose radius attribute appears twice, both now
    // 0dp.
    EXPECT_EQ(Count(BackgroundDrawableXml(o), "android:radius=\"0dp\""), 2u);

    // Each direction index must reach the angle DirectionAngle gives for it.
    for (int direction = 0; direction < 4; ++direction) {
        o.directionIndex = direction;
        const std::string angle = "android:angle=\"" + std::to_string(DirectionAngle(direction)) + "\"";
        EXPECT_TRUE(Contains(BackgroundDrawableXml(o), angle)) << direction;
    }
}

TEST(DrawableXmlWriter, PerCornerModesRoundOnlyTheirCorners) {
    // Corner mode 2 (左上左下) with shadow and middle colour ticked: the shadow
    // has no effect, template 11 is used.
    BackgroundDrawableOptions o;
    o.cornerMode = 2;
    o.shadow = o.middle = true;
    o.radiusIndex = 4;  // "20"
    const std::string xml = BackgroundDrawableXml(o);
    // Equality with the filled template 11 shows the writer is template choice plus filling. Mode
    // 2 without border but with middle gives 9 + 2 = 11, and the shadow tick plays no part.
    EXPECT_EQ(xml, FillBackgroundTemplate(BackgroundTemplate(11), o));
    EXPECT_TRUE(Contains(xml, "android:topLeftRadius=\"20dp\""));
    EXPECT_TRUE(Contains(xml, "android:bottomLeftRadius=\"20dp\""));
    EXPECT_TRUE(Contains(xml, "android:topRightRadius=\"0dp\""));
    EXPECT_TRUE(Contains(xml, "android:bottomRightRadius=\"0dp\""));

    const struct {
        int mode;
        CornerRadii radii;
    } table[] = {
        {1, {"r", "r", "0dp", "0dp"}},   {2, {"r", "0dp", "r", "0dp"}},   {3, {"0dp", "r", "0dp", "r"}},
        {4, {"0dp", "0dp", "r", "r"}},   {5, {"r", "0dp", "0dp", "0dp"}}, {6, {"0dp", "0dp", "r", "0dp"}},
        {7, {"0dp", "r", "0dp", "0dp"}}, {8, {"0dp", "0dp", "0dp", "r"}},
    };
    // Fields run top left, top right, bottom left, bottom right; the rounded corners get the given
    // text and the rest get 0dp.
    for (const auto& row : table) EXPECT_EQ(CornerRadiiFor(row.mode, "r"), row.radii) << row.mode;

    // The selector's two corner blocks both take the mode.
    SelectorDrawableOptions s;
    s.cornerMode = 8;
    s.radiusIndex = 10;
    const std::string selector = SelectorDrawableXml(s);
    // Index 10 writes 50dp. Each of the two corner blocks has one rounded and three zero radii,
    // hence 2 and 6.
    EXPECT_EQ(Count(selector, "android:bottomRightRadius=\"50dp\""), 2u);
    EXPECT_EQ(Count(selector, "Radius=\"0dp\""), 6u);
}

TEST(DrawableXmlWriter, SelectorColoursMoveWithTheBorderBox) {
    SelectorDrawableOptions o;
    o.pressed = {RgbColour(0xA1, 0, 0), RgbColour(0xA2, 0, 0), RgbColour(0xA3, 0, 0)};
    o.normal = {RgbColour(0x71, 0, 0), RgbColour(0x72, 0, 0), RgbColour(0x73, 0, 0)};
    o.normalBorder = RgbColour(0xB1, 0, 0);
    o.pressedBorder = RgbColour(0xB2, 0, 0);
    const std::string plain = SelectorDrawableXml(o);
    // Without the border, each item's start and centre colours share one line, separated by eight
    // blanks.
    EXPECT_TRUE(Contains(plain, "android:startColor=\"#A10000\"        android:centerColor=\"#A20000\""));
    EXPECT_TRUE(Contains(plain, "android:startColor=\"#710000\"        android:centerColor=\"#720000\""));
    EXPECT_TRUE(Contains(plain, "android:endColor=\"#730000\""));
    // Every border colour here starts with B, so none is written while the border box is off.
    EXPECT_FALSE(Contains(plain, "#B"));

    o.border = true;
    const std::string bordered = SelectorDrawableXml(o);
    EXPECT_TRUE(Contains(bordered, "android:startColor=\"#710000\"        android:centerColor=\"#720000\""));
    EXPECT_TRUE(Contains(bordered, "android:endColor=\"#730000\""));
    // The pressed item comes first and gets the pressed border colour.
    const std::size_t pressedStroke = bordered.find("android:color=\"#B20000\" />");
    const std::size_t normalStroke = bordered.find("android:color=\"#B10000\" />");
    ASSERT_NE(pressedStroke, std::string::npos);
    ASSERT_NE(normalStroke, std::string::npos);
    EXPECT_LT(pressedStroke, bordered.find("<item>"));
    EXPECT_GT(normalStroke, bordered.find("<item>"));
}

// Mode 7 with shadow, no border and no middle selects template 12. The output must equal the
// stored file byte for byte, line ends included.
TEST(DrawableXmlWriter, FilesMatchTheHandWrittenOnes) {
    BackgroundDrawableOptions background;
    background.cornerMode = 7;  // 右上
    background.shadow = true;
    background.radiusIndex = 4;     // "20"
    background.directionIndex = 2;  // 270
    background.colours[kStartColour] = RgbColour(0x12, 0x34, 0x56);
    background.colours[kEndColour] = RgbColour(0xAB, 0xCD, 0xEF);
    EXPECT_EQ(BackgroundDrawableXml(background),
              testing_support::ReadFixture("drawable/background-top-right.xml"));

    SelectorDrawableOptions selector;
    selector.radiusIndex = 2;     // "5"
    selector.directionIndex = 1;  // 180
    selector.pressed = {RgbColour(255, 0, 0), RgbColour(0, 255, 0), RgbColour(0, 0, 255)};
    selector.normal = {RgbColour(1, 2, 3), RgbColour(10, 11, 12), RgbColour(255, 255, 255)};
    // Border off in mode 0 selects selector template 2.
    EXPECT_EQ(SelectorDrawableXml(selector), testing_support::ReadFixture("drawable/selector-plain.xml"));
}

TEST(DrawableXmlWriter, WritesTheWholeFileOrLeavesTheOldOne) {
    testing_support::TempFolder folder;
    const auto file = folder / "bg.xml";
    // Options left at their defaults give a complete background file.
    const std::string xml = BackgroundDrawableXml({});
    ASSERT_TRUE(WriteDrawableXmlFile(file, xml));
    EXPECT_EQ(ReadWholeFile(file), xml);  // no byte-order mark, no closing zero
    // A second write to the same path replaces the old content entirely, even when shorter.
    ASSERT_TRUE(WriteDrawableXmlFile(file, "<a/>"));
    EXPECT_EQ(ReadWholeFile(file), "<a/>");

    // A missing parent folder and a path naming a folder both make the write return false.
    EXPECT_FALSE(WriteDrawableXmlFile(folder / "missing" / "bg.xml", xml));
    EXPECT_FALSE(WriteDrawableXmlFile(folder.path(), xml));  // a folder is not replaced

    // A write that fails half-way (the file-size limit stops it) leaves the
    // existing file whole.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes an over-limit write fail with an error instead of ending the test
    // process; the 16-byte limit lets the write start but not finish.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteDrawableXmlFile(file, xml);
    // The limit and handler are restored before the checks, so later tests run without them.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    // The old file keeps its content and the folder still holds one entry, so no partial file was
    // left beside it.
    EXPECT_EQ(ReadWholeFile(file), "<a/>");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace
}  // namespace tvr
