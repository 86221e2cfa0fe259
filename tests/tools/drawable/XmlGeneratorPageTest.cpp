// The drawable generator's two sub-pages as the program runs them: a whole
// session over a temporary program folder, the controls driven as a user
// drives them, files written through scripted dialogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "app/SettingsRestore.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "support/FindControl.h"
#include "support/Fixtures.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "tools/drawable/DrawablePreview.h"
#include "tools/drawable/XmlBackgroundPage.h"
#include "tools/drawable/XmlGeneratorPage.h"
#include "tools/drawable/XmlPressedStatePage.h"
#include "widgets/ColourConversion.h"
#include "widgets/ColourPicker.h"
#include "widgets/DrawingBoard.h"
#include "widgets/PagedControl.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::TempFolder;

// Tab indices in the paged control: ShowSubPage clicks the tab at this index, and the first test
// checks that each page's form sits in the widget at the same index.
constexpr int kBackgroundPage = 0;
constexpr int kPressedPage = 1;
// BoardIsMarked samples a single pixel, so a redraw is seen only where the new picture differs
// from magenta at that point.
const QColor kMarker(255, 0, 255);

// Reads the whole file as raw bytes, so line endings and encoding are compared exactly against the
// fixture; a file that cannot be opened yields an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each test gets a fresh session over its own temporary folder; session is declared after folder,
// desktop and dialogs, so it is destroyed before them, and the three page pointers stay null until
// the install callback fills them.
class XmlGeneratorPageTest : public testing::Test {
  protected:
    XmlGeneratorPageTest() {
        // Fixing the style and font keeps the sizes of text-bearing controls the same on every
        // host, which the geometry checks below depend on; if Fusion is not available the current
        // style stays.
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        // The program folder lives under the temporary folder, and its subfolders are created
        // before the session is built on these paths.
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        // The pressed-state page draws on the background page's board and the generator takes both
        // pages, so the installs must run in this order.
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, [this](PageHost& host) {
            background = &XmlBackgroundPage::Install(host);
            pressedState = &XmlPressedStatePage::Install(host, background->board());
            generator = &XmlGeneratorPage::Install(host, *background, *pressedState);
        });
        window().setEnabled(true);  // the start-up would enable it
        window().show();
        // Opens the toolbox and then the XML tool; processing events afterwards lets the resulting
        // show and layout events run before any test measures visibility or geometry.
        window().OnToolboxNavButtonClicked();
        window().OnXmlToolButtonClicked();
        QCoreApplication::processEvents();
    }

    MainWindow& window() { return session->window(); }
    template <typename T = QWidget>
    T& Control(const char* name) {
        T* control = FindControl<T>(window(), name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    PagedControl& SubPages() { return Control<PagedControl>("高级选择夹6"); }
    DrawingBoard& Board() { return Control<DrawingBoard>("画板_xml"); }
    QTableWidget& Grid() { return Control<QTableWidget>("高级表格1"); }
    ColourPicker& Picker(const char* name) { return Control<ColourPicker>(name); }
    // For example, 2 gives the line edit xml颜色值_2, which shows the colour of 颜色选择器_xml_2 as
    // #RRGGBB text.
    QString ColourText(int number) {
        return Control<QLineEdit>(("xml颜色值_" + std::to_string(number)).c_str()).text();
    }

    // Clicks the centre of the tab as a user would, so the switch runs through the tab bar;
    // ASSERT_EQ here returns only from this helper, not from the calling test.
    void ShowSubPage(int page) {
        QTabBar* bar = SubPages().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        ASSERT_EQ(SubPages().currentIndex(), page);
    }
    void Click(const char* name) { QTest::mouseClick(&Control(name), Qt::LeftButton); }
    // Sets the index directly; a change signal follows only when the index differs, so choosing
    // the current item again does nothing.
    void Choose(const char* comboName, int index) { Control<QComboBox>(comboName).setCurrentIndex(index); }
    // The user opens a picker's colour dialog and takes `colour`.
    void ChooseColour(const char* pickerName, const QColor& colour) {
        ColourPicker& picker = Picker(pickerName);
        // findChild can only find the dialog because this click returns while the dialog is still
        // open as the picker's child; accepting commits the colour, and the event pass lets queued
        // updates reach the colour text and preview before the caller checks.
        QTest::mouseClick(&picker, Qt::LeftButton);
        auto* dialog = picker.findChild<QColorDialog*>();
        ASSERT_NE(dialog, nullptr) << pickerName;
        dialog->setCurrentColor(colour);
        dialog->accept();
        QCoreApplication::processEvents();
    }
    // Paints the board in a colour no preview uses, to see whether it is redrawn.
    void MarkBoard() {
        // The marker fills the whole board at its current size, so after a redraw an equality
        // check against a rendered preview passes only if the page really drew it.
        QImage marker(Board().size(), QImage::Format_RGB32);
        marker.fill(kMarker);
        Board().drawPicture(marker);
    }
    bool BoardIsMarked() { return Board().picture().pixelColor(Board().width() / 2, 2) == kMarker; }
    QImage BackgroundPreview(const BackgroundDrawableOptions& options) {
        // Renders what the page should show for the given options at the board's current size and
        // background colour, so tests compare the board against the same renderer fed with their
        // own expected options.
        return RenderBackgroundPreview(Board().size(), options, Board().backgroundColour());
    }
    QImage SelectorPreview(const SelectorDrawableOptions& options, bool pressed) {
        return RenderSelectorPreview(Board().size(), options, pressed, Board().backgroundColour());
    }

    // Starts the program: the loaders fill the grid and restore the settings.
    void StartProgram() {
        // The spies are attached before Start, so signals emitted while Start runs are already
        // counted; both the settings restore and the grid loader must have finished before tests
        // read the grid or the preview.
        QSignalSpy restored(&session->settingsRestore(), &SettingsRestore::settingsRestored);
        QSignalSpy gridLoaded(generator, &XmlGeneratorPage::colourGridLoaded);
        session->Start();
        ASSERT_TRUE(WaitForSignals(restored));
        ASSERT_TRUE(WaitForSignals(gridLoaded));
        window().OnToolboxNavButtonClicked();
        window().OnXmlToolButtonClicked();
        QCoreApplication::processEvents();
    }
    void ClickGridCell(int row, int column) {
        // scrollToItem brings the cell into view first, because visualItemRect gives viewport
        // coordinates and a cell scrolled out of view would not receive the click.
        QTableWidgetItem* item = Grid().item(row, column);
        ASSERT_NE(item, nullptr);
        Grid().scrollToItem(item);
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualItemRect(item).center());
    }

    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    XmlBackgroundPage* background = nullptr;
    XmlPressedStatePage* pressedState = nullptr;
    XmlGeneratorPage* generator = nullptr;
};

TEST_F(XmlGeneratorPageTest, SubPagesShowTheirControlsInTheirStartState) {
    // Each sub-page's form must be the widget the paged control shows at that page's index.
    EXPECT_EQ(background->form().parentWidget(), SubPages().widget(kBackgroundPage));
    EXPECT_EQ(pressedState->form().parentWidget(), SubPages().widget(kPressedPage));

    // Expected start state of each list, as current text and enabled state; 组合框_渐变类型 alone starts
    // disabled.
    const struct {
        const char* name;
        const char* text;
        bool enabled;
    } combos[] = {
        {"组合框13", "0", true},
        {"组合框_xml边角", "四角", true},
        {"组合框_渐变角度", "从左到右", true},
        {"组合框_渐变类型", "放射渐变radial", false},
        {"组合框12", "选中-渐变颜色一", true},
        {"组合框14", "0", true},
        {"组合框_点击角度", "四角", true},
        {"组合框_渐变方向", "从左到右", true},
        {"组合框15", "通常-渐变颜色一", true},
        {"组合框11", "预览-长方形演示", true},
    };
    for (const auto& c : combos) {
        EXPECT_EQ(Control<QComboBox>(c.name).currentText(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(Control<QComboBox>(c.name).isEnabled(), c.enabled) << c.name;
    }
    // Spot checks of list contents; the "-" entry at index 3 of 组合框15 is the one that picks no
    // colour in the grid test.
    EXPECT_EQ(Control<QComboBox>("组合框13").count(), 11);
    EXPECT_EQ(Control<QComboBox>("组合框14").itemText(10), QStringLiteral("50"));
    EXPECT_EQ(Control<QComboBox>("组合框_点击角度").itemText(8), QStringLiteral("右下"));
    EXPECT_EQ(Control<QComboBox>("组合框15").itemText(3), QStringLiteral("-"));

    const struct {
        const char* name;
        const char* caption;
        bool ticked, enabled;
    } boxes[] = {
        {"选择框6", "边框", false, true}, {"选择框9", "阴影", false, true},
        {"选择框3", "首色", true, false}, {"选择框5", "中色", false, true},
        {"选择框4", "尾色", true, false}, {"选择框_点击边框", "通常边框", false, true},
    };
    for (const auto& b : boxes) {
        EXPECT_EQ(Control<QCheckBox>(b.name).text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(Control<QCheckBox>(b.name).isChecked(), b.ticked) << b.name;
        EXPECT_EQ(Control<QCheckBox>(b.name).isEnabled(), b.enabled) << b.name;
    }

    // 颜色选择器_xml_4, 颜色选择器_xml_5, 颜色选择器_b1 and 颜色选择器_b2 start disabled because the boxes that enable
    // them, 选择框6, 选择框9 and 选择框_点击边框, start unticked.
    const struct {
        const char* name;
        QColor colour;
        bool enabled;
    } pickers[] = {
        {"颜色选择器_xml_1", {0x00, 0xFF, 0x00}, true},  {"颜色选择器_xml_2", {0x80, 0xE0, 0x00}, true},
        {"颜色选择器_xml_3", {0x00, 0xE0, 0x80}, true},  {"颜色选择器_xml_4", {0x00, 0x00, 0x00}, false},
        {"颜色选择器_xml_5", {0xC0, 0xC0, 0xC0}, false}, {"颜色选择器_t1", {0x00, 0x00, 0xFF}, true},
        {"颜色选择器_t2", {0x00, 0x88, 0xFF}, true},     {"颜色选择器_t3", {0x00, 0x60, 0xC0}, true},
        {"颜色选择器_a1", {0x00, 0xFF, 0x00}, true},     {"颜色选择器_a2", {0x80, 0xE0, 0x00}, true},
        {"颜色选择器_a3", {0x00, 0xE0, 0x80}, true},     {"颜色选择器_b1", {0x00, 0x00, 0x00}, false},
        {"颜色选择器_b2", {0x00, 0x00, 0xFF}, false},
    };
    for (const auto& p : pickers) {
        EXPECT_EQ(Picker(p.name).colour(), p.colour) << p.name;
        EXPECT_EQ(Picker(p.name).isEnabled(), p.enabled) << p.name;
    }
    // The five colour texts mirror pickers xml_1 to xml_5, for example (0x80, 0xE0, 0x00) as
    // #80E000, while staying hidden and disabled.
    const char* colourTexts[] = {"#00FF00", "#80E000", "#00E080", "#000000", "#C0C0C0"};
    for (int number = 1; number <= 5; ++number) {
        EXPECT_EQ(ColourText(number), QLatin1String(colourTexts[number - 1]));
        const std::string name = "xml颜色值_" + std::to_string(number);
        EXPECT_FALSE(Control(name.c_str()).isVisible());
        EXPECT_FALSE(Control(name.c_str()).isEnabled());
    }
    for (const auto& [name, caption] : {std::pair("按钮_预览", "预览"), std::pair("按钮_保存xml", "生成XML"),
                                        std::pair("按钮_预览点击", "预览"), std::pair("按钮17", "生成XML")})
        EXPECT_EQ(Control<QPushButton>(name).text(), QString::fromUtf8(caption)) << name;
    for (const auto& [name, caption] :
         {std::pair("标签120", "阴影效果暂不支持预览"), std::pair("标签96", "配色→"),
          std::pair("标签93", "XML颜色值对照表"), std::pair("标签116", "通常背景色"),
          std::pair("标签117", "按下背景色"), std::pair("标签118", "按下边框"), std::pair("标签119", "角度")})
        EXPECT_EQ(Control<QLabel>(name).text(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(Board().geometry(), QRect(65, 4, 160, 232));
    EXPECT_EQ(Grid().rowCount(), 0);  // filled by its start-up loader

    // Every control lies inside its sub-page as the sub-page is shown.
    for (int page : {kBackgroundPage, kPressedPage}) {
        ShowSubPage(page);
        QWidget& form = page == kPressedPage ? pressedState->form() : background->form();
        for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisible()) continue;
            EXPECT_TRUE(form.rect().contains(control->geometry())) << control->objectName().toStdString();
        }
        EXPECT_TRUE(Board().isVisible());
        EXPECT_TRUE(Grid().isVisible());
    }
}

TEST_F(XmlGeneratorPageTest, BoxesAndListsEnableTheirControls) {
    ShowSubPage(kBackgroundPage);
    Click("选择框6");
    EXPECT_TRUE(Picker("颜色选择器_xml_4").isEnabled());
    EXPECT_FALSE(Picker("颜色选择器_xml_5").isEnabled());
    Click("选择框6");
    EXPECT_FALSE(Picker("颜色选择器_xml_4").isEnabled());
    // Unticking greys the picker again and leaves its colour at the start value, black.
    EXPECT_EQ(Picker("颜色选择器_xml_4").colour(), QColor(Qt::black));

    // Ticking 选择框9 enables only the shadow picker, not the border picker.
    Click("选择框9");
    EXPECT_TRUE(Picker("颜色选择器_xml_5").isEnabled());
    EXPECT_FALSE(Picker("颜色选择器_xml_4").isEnabled());
    // A per-corner mode has no shadow: the box goes grey but keeps its tick.
    Choose("组合框_xml边角", 5);  // 左上
    EXPECT_FALSE(Control<QCheckBox>("选择框9").isEnabled());
    EXPECT_TRUE(Control<QCheckBox>("选择框9").isChecked());
    Choose("组合框_xml边角", 0);  // 四角
    EXPECT_TRUE(Control<QCheckBox>("选择框9").isEnabled());
    EXPECT_TRUE(Control<QCheckBox>("选择框9").isChecked());
    Click("选择框9");
    EXPECT_FALSE(Picker("颜色选择器_xml_5").isEnabled());

    // On the pressed page one box controls both border pickers together.
    ShowSubPage(kPressedPage);
    Click("选择框_点击边框");
    EXPECT_TRUE(Picker("颜色选择器_b1").isEnabled());
    EXPECT_TRUE(Picker("颜色选择器_b2").isEnabled());
    Click("选择框_点击边框");
    EXPECT_FALSE(Picker("颜色选择器_b1").isEnabled());
    EXPECT_FALSE(Picker("颜色选择器_b2").isEnabled());
}

TEST_F(XmlGeneratorPageTest, EveryOptionChangeRedrawsTheBackgroundPreview) {
    ShowSubPage(kBackgroundPage);
    // Built up case by case: each case applies its change to both the page and expected, so every
    // later case also checks that earlier changes are still drawn.
    BackgroundDrawableOptions expected;
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> expect;
    } cases[] = {
        {"direction", [&] { Choose("组合框_渐变角度", 2); }, [&] { expected.directionIndex = 2; }},
        {"radius", [&] { Choose("组合框13", 6); }, [&] { expected.radiusIndex = 6; }},
        {"corner mode", [&] { Choose("组合框_xml边角", 8); }, [&] { expected.cornerMode = 8; }},
        {"middle colour", [&] { Click("选择框5"); }, [&] { expected.middle = true; }},
        {"border", [&] { Click("选择框6"); }, [&] { expected.border = true; }},
        {"preview button", [&] { Click("按钮_预览"); }, [] {}},
    };
    for (const auto& c : cases) {
        // Marking first means the equality below proves the change itself caused a redraw, not an
        // earlier one.
        MarkBoard();
        c.change();
        c.expect();
        EXPECT_EQ(Board().picture(), BackgroundPreview(expected)) << c.what;
    }

    // A new colour shows in its colour text at once and in the preview on
    // the next redraw.
    MarkBoard();
    ChooseColour("颜色选择器_xml_2", QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(ColourText(2), QStringLiteral("#123456"));
    EXPECT_TRUE(BoardIsMarked());
    Click("按钮_预览");
    // 颜色选择器_xml_2 feeds the middle colour slot, which holds the same three bytes as the picked
    // colour.
    expected.colours[kMiddleColour] = RgbColour(0x12, 0x34, 0x56);
    EXPECT_EQ(Board().picture(), BackgroundPreview(expected));
}

TEST_F(XmlGeneratorPageTest, ShapeListMovesAndResizesTheBoard) {
    ShowSubPage(kPressedPage);
    Choose("组合框11", 1);  // 预览-矩形演示
    // The same list resizes the board on either sub-page, and the preview follows the shown
    // sub-page: the unpressed selector preview here, the background preview on the other.
    EXPECT_EQ(Board().geometry(), QRect(65, 65, 176, 96));
    EXPECT_EQ(Board().picture(), SelectorPreview({}, false));
    ShowSubPage(kBackgroundPage);
    Choose("组合框11", 3);  // 预览-按钮演示
    EXPECT_EQ(Board().geometry(), QRect(98, 97, 105, 32));
    EXPECT_EQ(Board().picture(), BackgroundPreview({}));
}

TEST_F(XmlGeneratorPageTest, HoldingTheMouseOnTheBoardShowsThePressedState) {
    ShowSubPage(kPressedPage);
    Click("选择框_点击边框");
    Choose("组合框14", 4);
    // Mirrors the two changes just made; the board already shows them without any preview click.
    SelectorDrawableOptions expected;
    expected.border = true;
    expected.radiusIndex = 4;
    EXPECT_EQ(Board().picture(), SelectorPreview(expected, false));

    const QPoint centre = Board().rect().center();
    // Pressing swaps the preview to its pressed rendering, and releasing swaps it back.
    QTest::mousePress(&Board(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(Board().picture(), SelectorPreview(expected, true));
    QTest::mouseRelease(&Board(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(Board().picture(), SelectorPreview(expected, false));

    // On xml背景 the mouse changes nothing.
    ShowSubPage(kBackgroundPage);
    // Marking first shows that no redraw happens at all, not merely an identical one.
    MarkBoard();
    QTest::mousePress(&Board(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(BoardIsMarked());
    QTest::mouseRelease(&Board(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(BoardIsMarked());
}

TEST_F(XmlGeneratorPageTest, StartUpFillsTheGridAndDrawsTheRestoredPreview) {
    // Before Start the board is blank white at a point inside it.
    EXPECT_EQ(Board().picture().pixelColor(80, 100), QColor(Qt::white));
    StartProgram();

    // The loader fills 70 rows of 6 colour cells; in the first row blue rises by 0x33 per column
    // from 00 to FF with red and green at zero, and each cell's text is its code without #, in
    // white on its own colour.
    ASSERT_EQ(Grid().rowCount(), 70);
    ASSERT_EQ(Grid().columnCount(), 6);
    const char* first[] = {"000000", "000033", "000066", "000099", "0000CC", "0000FF"};
    const int blue[] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    for (int column = 0; column < 6; ++column) {
        const QTableWidgetItem* item = Grid().item(0, column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QLatin1String(first[column]));
        EXPECT_EQ(item->background().color(), QColor(0, 0, blue[column]));
        EXPECT_EQ(item->foreground().color(), QColor(Qt::white));
    }
    EXPECT_EQ(window().statusBar().partText(1), QStringLiteral("完毕！"));
    EXPECT_EQ(Grid().item(19, 2)->text(), QStringLiteral("888888"));
    EXPECT_EQ(Grid().item(69, 5)->text(), QStringLiteral("9090FF"));
    // In a fresh folder the restored settings draw the same preview as default options.
    EXPECT_EQ(Board().picture(), BackgroundPreview({}));
    EXPECT_EQ(ColourText(5), QStringLiteral("#C0C0C0"));
}

TEST_F(XmlGeneratorPageTest, GridCellsGiveTheirColourToTheChosenPicker) {
    StartProgram();
    ShowSubPage(kBackgroundPage);
    Choose("组合框12", 1);  // 选中-渐变颜色二
    MarkBoard();
    ClickGridCell(11, 5);  // line 12, code 00FFFF
    // Index 1 of 组合框12 sends the cell's colour to 颜色选择器_xml_2, updating its text and redrawing the
    // preview at once.
    EXPECT_EQ(Picker("颜色选择器_xml_2").colour(), QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(ColourText(2), QStringLiteral("#00FFFF"));
    EXPECT_FALSE(BoardIsMarked());

    // Clicking the same cell again picks again, for another target.
    Choose("组合框12", 2);
    // The current cell does not change here, so the pick must follow the click itself.
    ClickGridCell(11, 5);
    EXPECT_EQ(Picker("颜色选择器_xml_3").colour(), QColor(0x00, 0xFF, 0xFF));
    EXPECT_EQ(ColourText(3), QStringLiteral("#00FFFF"));
    // Moving the current cell with the keyboard picks too.
    QTest::keyClick(&Grid(), Qt::Key_Left);
    EXPECT_EQ(Picker("颜色选择器_xml_3").colour(), QColor(0x00, 0xFF, 0xCC));
    // 颜色选择器_xml_3 feeds the end colour slot; both picks are now drawn.
    BackgroundDrawableOptions expected;
    expected.colours[kMiddleColour] = RgbColour(0x00, 0xFF, 0xFF);
    expected.colours[kEndColour] = RgbColour(0x00, 0xFF, 0xCC);
    EXPECT_EQ(Board().picture(), BackgroundPreview(expected));

    ShowSubPage(kPressedPage);
    Choose("组合框15", 5);  // 按下-渐变颜色二
    ClickGridCell(0, 5);    // 0000FF
    EXPECT_EQ(Picker("颜色选择器_a2").colour(), QColor(0, 0, 255));
    // The "-" item picks nothing, but the preview is still redrawn.
    Choose("组合框15", 3);
    MarkBoard();
    ClickGridCell(1, 0);  // 001100
    EXPECT_FALSE(BoardIsMarked());
    // The blue picked for 颜色选择器_a2 lands in pressed[1]; nothing else differs from default options.
    SelectorDrawableOptions selector;
    selector.pressed[1] = RgbColour(0, 0, 255);
    EXPECT_EQ(Board().picture(), SelectorPreview(selector, false));
    for (const char* name :
         {"颜色选择器_t1", "颜色选择器_t2", "颜色选择器_t3", "颜色选择器_a1", "颜色选择器_a3"})
        EXPECT_NE(Picker(name).colour(), QColor(0x00, 0x11, 0x00)) << name;

    // A cell without a colour does nothing at all.
    Grid().setRowCount(Grid().rowCount() + 1);
    // The added row 70 has no items; index 0 targets 颜色选择器_t1, and the click below lands on an
    // empty cell.
    Choose("组合框15", 0);
    MarkBoard();
    const QColor before = Picker("颜色选择器_t1").colour();
    Grid().scrollToBottom();
    // An empty cell has no item, so its rectangle comes from the model index instead of
    // visualItemRect.
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {},
                      Grid().visualRect(Grid().model()->index(70, 1)).center());
    EXPECT_EQ(Picker("颜色选择器_t1").colour(), before);
    EXPECT_TRUE(BoardIsMarked());
}

TEST_F(XmlGeneratorPageTest, GenerateButtonsWriteTheChosenFile) {
    // Background: top-right corner, shadow ticked (no effect there), 20dp, 从上到下.
    ShowSubPage(kBackgroundPage);
    Click("选择框9");
    Choose("组合框_xml边角", 7);
    Choose("组合框13", 4);
    Choose("组合框_渐变角度", 2);
    ChooseColour("颜色选择器_xml_1", QColor(0x12, 0x34, 0x56));
    ChooseColour("颜色选择器_xml_3", QColor(0xAB, 0xCD, 0xEF));
    const auto backgroundFile = folder / "背景.xml";
    // Each queued path is what the scripted save dialog answers to the next file request, in
    // order.
    dialogs.pathAnswers.push_back(backgroundFile);
    Click("按钮_保存xml");
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("xml文件 (*.xml)"));
    EXPECT_EQ(dialogs.fileRequests[0].defaultSuffix, QStringLiteral("xml"));
    EXPECT_EQ(dialogs.fileRequests[0].title, QString());
    EXPECT_EQ(ReadFile(backgroundFile), testing_support::ReadFixture("drawable/background-top-right.xml"));

    ShowSubPage(kPressedPage);
    Choose("组合框14", 2);
    Choose("组合框_渐变方向", 1);
    ChooseColour("颜色选择器_a1", QColor(255, 0, 0));
    ChooseColour("颜色选择器_a2", QColor(0, 255, 0));
    ChooseColour("颜色选择器_a3", QColor(0, 0, 255));
    ChooseColour("颜色选择器_t1", QColor(1, 2, 3));
    ChooseColour("颜色选择器_t2", QColor(10, 11, 12));
    ChooseColour("颜色选择器_t3", QColor(255, 255, 255));
    const auto selectorFile = folder / "点击.xml";
    dialogs.pathAnswers.push_back(selectorFile);
    Click("按钮17");
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(dialogs.fileRequests[1].defaultSuffix, QStringLiteral("xml"));
    // The pressed-state file, built from the six a and t pickers, radius index 2 and direction
    // index 1, must match its fixture byte for byte.
    EXPECT_EQ(ReadFile(selectorFile), testing_support::ReadFixture("drawable/selector-plain.xml"));

    // Cancelling writes nothing and says nothing.
    Click("按钮17");
    EXPECT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(XmlGeneratorPageTest, AFileThatCannotBeWrittenIsReported) {
    // The first answer names an existing folder and the second a file whose parent folder does not
    // exist; the two saves consume them in order.
    std::filesystem::create_directory(folder / "a folder.xml");
    dialogs.pathAnswers.push_back(folder / "a folder.xml");
    dialogs.pathAnswers.push_back(folder / "missing" / "new.xml");
    Click("按钮_保存xml");
    ShowSubPage(kPressedPage);
    Click("按钮17");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const ScriptedDialogs::Shown& message : dialogs.messages) {
        EXPECT_EQ(message.title, QStringLiteral("系统提示:"));
        EXPECT_EQ(message.text, QStringLiteral("XML文件写入失败，请检查保存位置！"));
        EXPECT_EQ(message.icon, MessageIcon::Error);
    }
    // The folder survives and the missing parent is not created, so a failed write leaves the disk
    // as it was.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder.xml"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
}  // namespace tvr
