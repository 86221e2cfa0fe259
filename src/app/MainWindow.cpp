/*
 * Builds the frameless main window and drives its navigation: six navigation buttons pick a page
 * of the main paged control, and sub-tab rows pick pages of nested paged controls. Button handlers
 * call ShowMainPage or ShowSubPage. The paged controls' currentChanged signals then repaint the
 * current navigation button or sub-tab row, and move the focus into the shown page through
 * FocusShownPage. navButtons_, navIcons_ and subPages_ are all indexed by main page, 0 to 5, so
 * their order must match the main paged control's pages. The window also runs the title-bar
 * buttons, the status-bar clock, the always-on-top toggle and the file drop target.
 */
#include "app/MainWindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "app/CoveredButtonClick.h"
#include "app/OnlineLink.h"
#include "app/OnlineSettings.h"
#include "app/ShellResources.h"
#include "app/SubTabRow.h"
#include "app/WindowDragger.h"
#include "platform/Desktop.h"
#include "ui_MainWindow.h"
#include "widgets/ColourConversion.h"
#include "widgets/FileDropTarget.h"
#include "widgets/FocusMarkFollower.h"
#include "widgets/FocusParking.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ShapeBox.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "widgets/TabOrder.h"

namespace tvr {
namespace {

// Background of the current navigation button, in the same 0x00BBGGRR form as navButtonColour_.
constexpr std::int32_t kCurrentNavColour = 0;     // black
constexpr std::int32_t kWindowColour = 0x382320;  // RGB(32, 35, 56)
// Top-left corner of the window on the screen, in pixels, set once in the constructor.
constexpr int kLeft = 50;
constexpr int kTop = 50;

// Without setAutoFillBackground the label would not paint its palette's Window colour, so the icon
// box would not match its button.
void SetBackground(QLabel* box, const QColor& colour) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
}

}  // namespace

MainWindow::MainWindow(const OnlineSettings& online, Desktop& desktop, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::MainWindow>()), online_(online), desktop_(desktop) {
    InitShellResources();
    ui_->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    // Freezes the size that setupUi gave the form.
    setFixedSize(size());
    move(kLeft, kTop);
    QPalette palette = this->palette();
    // Colours here are 0x00BBGGRR integers, and ColourFromBgr turns one into a QColor.
    palette.setColor(QPalette::Window, ColourFromBgr(kWindowColour));
    setPalette(palette);
    setAutoFillBackground(true);

    // The order is the main page index: home 0, text 1, tools 2, resources 3, toolbox 4, about 5.
    // The nav handlers and MarkNavButtonCurrent rely on this order.
    navButtons_ = {ui_->超级按钮_主页,   ui_->超级按钮_文本,   ui_->超级按钮_工具,
                   ui_->超级按钮_资源区, ui_->超级按钮_百宝箱, ui_->超级按钮_关于};
    navIcons_ = {ui_->图片框_主页,   ui_->图片框_文本,   ui_->图片框_工具,
                 ui_->图片框_资源区, ui_->图片框_百宝箱, ui_->图片框_关于};
    debugRow_ = {ui_->超级按钮26, ui_->超级按钮32, ui_->超级按钮33, ui_->超级按钮17};
    // Page order, which differs from the order on screen.
    toolsRow_ = {ui_->超级按钮34, ui_->超级按钮35, ui_->超级按钮44, ui_->超级按钮4};
    resourceRow_ = {ui_->超级按钮36, ui_->超级按钮40, ui_->超级按钮57};
    toolboxRow_ = {ui_->超级按钮41, ui_->超级按钮42, ui_->超级按钮43, ui_->超级按钮56};
    homeRow_ = {ui_->超级按钮37, ui_->超级按钮39, ui_->超级按钮38};
    // Indexed like navButtons_: each main page's nested paged control. The about page (5) has
    // none, so FocusShownPage searches the main page itself there.
    subPages_ = {ui_->高级选择夹7, ui_->高级选择夹11, ui_->高级选择夹2,
                 ui_->高级选择夹8, ui_->高级选择夹9,  nullptr};

    // The colour is read before the first marking, so the buttons that are not current take the
    // bar's fill.
    ReadNavButtonColour();
    MarkNavButtonCurrent(0);
    MakeKeyboardReachable();
    // In this window and the ones it opens: the focus always shows, and is
    // not passed to a neighbour when its control is disabled.
    new FocusMarkFollower(this);
    new FocusParking(this);

    // Part 0 is the state label. Part 2, the clock, gets its icon here and its text from
    // OnClockTimerTick. Part 1 carries messages.
    ui_->状态条1->setPartIcon(0, QPixmap(QStringLiteral(":/pictures/status-state.png")));
    ui_->状态条1->setPartText(0, QStringLiteral("状态"));
    ui_->状态条1->setPartIcon(2, QPixmap(QStringLiteral(":/pictures/status-clock.png")));

    // The timer is connected but not started here; the start-up starts it through clockTimer().
    clockTimer_.setObjectName(QStringLiteral("时钟1"));
    connect(&clockTimer_, &QTimer::timeout, this, &MainWindow::OnClockTimerTick);

    auto* dragger = new WindowDragger(this);
    dragger->AddHandle(ui_->外形框19);
    dragger->AddHandle(ui_->外形框10);
    // The splash becomes a handle before CoveredButtonClick is installed on it below. Qt runs the
    // most recently installed event filter first, so a press over the exit button is taken before
    // the cover's earlier filters see it.
    dragger->AddHandle(ui_->图片框10);  // the splash covers both bars at first
    // The exit button works while the splash covers it.
    new CoveredButtonClick(*ui_->图片框10, *ui_->超级按钮7);

    // The click handlers show the page; the release handlers connected below mark the button
    // current.
    connect(ui_->超级按钮_主页, &SuperButton::clicked, this, &MainWindow::OnHomeNavButtonClicked);
    connect(ui_->超级按钮_文本, &SuperButton::clicked, this, &MainWindow::OnTextNavButtonClicked);
    connect(ui_->超级按钮_工具, &SuperButton::clicked, this, &MainWindow::OnToolsNavButtonClicked);
    connect(ui_->超级按钮_资源区, &SuperButton::clicked, this, &MainWindow::OnResourcesNavButtonClicked);
    connect(ui_->超级按钮_百宝箱, &SuperButton::clicked, this, &MainWindow::OnToolboxNavButtonClicked);
    connect(ui_->超级按钮_关于, &SuperButton::clicked, this, &MainWindow::OnAboutNavButtonClicked);
    // The home release also shows page 0 again before marking it.
    connect(ui_->超级按钮_主页, &SuperButton::leftButtonReleased, this, &MainWindow::OnHomeNavButtonReleased);
    connect(ui_->超级按钮_文本, &SuperButton::leftButtonReleased, this, &MainWindow::OnTextNavButtonReleased);
    connect(ui_->超级按钮_工具, &SuperButton::leftButtonReleased, this,
            &MainWindow::OnToolsNavButtonReleased);
    connect(ui_->超级按钮_资源区, &SuperButton::leftButtonReleased, this,
            &MainWindow::OnResourcesNavButtonReleased);
    connect(ui_->超级按钮_百宝箱, &SuperButton::leftButtonReleased, this,
            &MainWindow::OnToolboxNavButtonReleased);
    connect(ui_->超级按钮_关于, &SuperButton::leftButtonReleased, this,
            &MainWindow::OnAboutNavButtonReleased);

    // Every page change, whatever caused it, comes back through these handlers, which repaint the
    // row and move the focus.
    connect(ui_->高级选择夹1, &PagedControl::currentChanged, this, &MainWindow::OnMainTabsChanged);
    connect(ui_->高级选择夹2, &PagedControl::currentChanged, this, &MainWindow::OnDebugTabsChanged);
    connect(ui_->高级选择夹11, &PagedControl::currentChanged, this, &MainWindow::OnTextToolTabsChanged);
    connect(ui_->高级选择夹8, &PagedControl::currentChanged, this, &MainWindow::OnResourceTabsChanged);
    connect(ui_->高级选择夹9, &PagedControl::currentChanged, this, &MainWindow::OnToolboxTabChanged);
    connect(ui_->高级选择夹7, &PagedControl::currentChanged, this, &MainWindow::OnHomeSubTabChanged);
    // The approval function is asked before 高级选择夹12 changes page.
    ui_->高级选择夹12->setChangeApproval([this](int page) { return OnResourceTabsChanging(page); });

    // Each sub-tab button picks one page of a nested paged control, at the index given in its
    // handler below.
    connect(ui_->超级按钮26, &SuperButton::clicked, this, &MainWindow::OnRegexDebugButtonClicked);
    connect(ui_->超级按钮32, &SuperButton::clicked, this, &MainWindow::OnPostDebugButtonClicked);
    connect(ui_->超级按钮33, &SuperButton::clicked, this, &MainWindow::OnJsonParseButtonClicked);
    connect(ui_->超级按钮17, &SuperButton::clicked, this, &MainWindow::OnLinkCheckButtonClicked);
    connect(ui_->超级按钮34, &SuperButton::clicked, this, &MainWindow::OnEncodingButtonClicked);
    connect(ui_->超级按钮35, &SuperButton::clicked, this, &MainWindow::OnEncryptionButtonClicked);
    connect(ui_->超级按钮44, &SuperButton::clicked, this, &MainWindow::OnFileSearchButtonClicked);
    connect(ui_->超级按钮4, &SuperButton::clicked, this, &MainWindow::OnJsonBuilderButtonClicked);
    connect(ui_->超级按钮36, &SuperButton::clicked, this, &MainWindow::OnResourceAreaButtonClicked);
    connect(ui_->超级按钮40, &SuperButton::clicked, this, &MainWindow::OnSiteShareButtonClicked);
    connect(ui_->超级按钮57, &SuperButton::clicked, this, &MainWindow::OnEndpointShareButtonClicked);
    connect(ui_->超级按钮41, &SuperButton::clicked, this, &MainWindow::OnUnpackButtonClicked);
    connect(ui_->超级按钮42, &SuperButton::clicked, this, &MainWindow::OnDrawingButtonClicked);
    connect(ui_->超级按钮43, &SuperButton::clicked, this, &MainWindow::OnColourPickerButtonClicked);
    connect(ui_->超级按钮56, &SuperButton::clicked, this, &MainWindow::OnXmlToolButtonClicked);
    connect(ui_->超级按钮37, &SuperButton::clicked, this, &MainWindow::OnNewsButtonClicked);
    connect(ui_->超级按钮39, &SuperButton::clicked, this, &MainWindow::OnMarketButtonClicked);
    connect(ui_->超级按钮38, &SuperButton::clicked, this, &MainWindow::OnFeedbackButtonClicked);

    // Title-bar buttons: always on top, minimize, exit. The feedback board link is on the about
    // page.
    connect(ui_->超级按钮22, &SuperButton::clicked, this, &MainWindow::OnTopmostButtonClicked);
    connect(ui_->超级按钮3, &SuperButton::clicked, this, &MainWindow::OnMinimizeButtonClicked);
    connect(ui_->超级按钮7, &SuperButton::clicked, this, &MainWindow::OnExitButtonClicked);
    connect(ui_->超级按钮50, &SuperButton::clicked, this, &MainWindow::OnFeedbackBoardButtonClicked);
}

MainWindow::~MainWindow() = default;

// --- Pages -------------------------------------------------------------------

PagedControl& MainWindow::pagedControl(PagedControlId id) const {
    // Maps each page identifier to the paged control the form holds for it.
    switch (id) {
        case PagedControlId::Main:
            return *ui_->高级选择夹1;
        case PagedControlId::Home:
            return *ui_->高级选择夹7;
        case PagedControlId::TextTools:
            return *ui_->高级选择夹11;
        case PagedControlId::DebugTools:
            return *ui_->高级选择夹2;
        case PagedControlId::RegexExpression:
            return *ui_->高级选择夹4;
        case PagedControlId::RegexPages:
            return *ui_->高级选择夹5;
        case PagedControlId::GreedyCommands:
            return *ui_->高级选择夹10;
        case PagedControlId::PostReply:
            return *ui_->高级选择夹3;
        case PagedControlId::LinkCheck:
            return *ui_->高级选择夹13;
        case PagedControlId::Resources:
            return *ui_->高级选择夹8;
        case PagedControlId::ResourceCommands:
            return *ui_->高级选择夹12;
        case PagedControlId::Toolbox:
            return *ui_->高级选择夹9;
        case PagedControlId::XmlTools:
            return *ui_->高级选择夹6;
    }
    // Reached only for a value outside the named cases, such as a cast integer; it falls back to
    // the main paged control.
    return *ui_->高级选择夹1;
}

bool MainWindow::InstallPageForm(PagedControl& control, int index, QWidget* form) {
    // widget(index) gives the page's container; a null result means no such page.
    QWidget* target = control.widget(index);
    // A page that already has a layout counts as holding a form, so a second call for the same
    // page returns false without touching form.
    if (!target || !form || target->layout()) return false;
    // Passing target makes it the layout's parent. addWidget then reparents form into target, so
    // the page owns it.
    auto* layout = new QVBoxLayout(target);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(form);
    // Stacks the form below the page's other children, so the frame's sub-tab rows and nested
    // paged controls stay on top of it.
    form->lower();
    return true;
}

// The exit button, last of the title-bar Tab stops, is passed with the main paged control, so the
// pages' Tab order follows the title bar.
void MainWindow::MakePagesKeyboardUsable() { MakeKeyboardUsable(*ui_->高级选择夹1, ui_->超级按钮7); }

StatusBar& MainWindow::statusBar() const { return *ui_->状态条1; }
QLabel& MainWindow::splashPicture() const { return *ui_->图片框10; }

// Read from the widget's flags, which OnTopmostButtonClicked keeps in step with the native window.
bool MainWindow::isTopmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void MainWindow::ShowTopmostPictures() {
    const QPixmap pinned(QStringLiteral(":/pictures/title-pinned.png"));
    const QPixmap unpinned(QStringLiteral(":/pictures/title-unpinned.png"));
    // Hovering always shows the pinned picture; the resting picture follows the state.
    ui_->超级按钮22->setPicture(isTopmost() ? pinned : unpinned);
    ui_->超级按钮22->setHoverPicture(pinned);
}

void MainWindow::EnableDropTarget() {
    // Does nothing when SetDropTarget gave no control, or on a second call, so at most one
    // FileDropTarget is made.
    if (!dropTargetControl_ || dropTarget_) return;
    dropTarget_ = new FileDropTarget(dropTargetControl_, this);
    dropTarget_->setObjectName(QStringLiteral("拖放对象1"));
    connect(dropTarget_, &FileDropTarget::filesDropped, this, &MainWindow::filesDropped);
}

// Converts the bar's QColor fill into the 0x00BBGGRR form that MarkNavButtonCurrent takes.
void MainWindow::ReadNavButtonColour() { navButtonColour_ = BgrFromColour(ui_->外形框19->fillColour()); }

// --- Navigation --------------------------------------------------------------

void MainWindow::MakeKeyboardReachable() {
    // Tab goes from the navigation bar to the title-bar buttons, then into
    // the page.
    QWidget* previous = navButtons_.back();
    // Title-bar Tab stops follow the last navigation button (about), ending at the exit button.
    for (SuperButton* button : {ui_->超级按钮24, ui_->超级按钮22, ui_->超级按钮3, ui_->超级按钮7}) {
        setTabOrder(previous, button);
        previous = button;
    }
    // Ctrl+1..6 click a navigation button from anywhere in the window; the
    // button shows its keys at its right edge and in its tooltip.
    for (std::size_t i = 0; i < navButtons_.size(); ++i) {
        SuperButton* button = navButtons_[i];
        // Key_1 to Key_6 are consecutive codes, so index i gives Ctrl+(i+1); for example i = 2
        // gives Ctrl+3 for the tools button.
        const QKeySequence keys(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(i)));
        // NativeText spells the keys the way the platform shows them.
        const QString shown = keys.toString(QKeySequence::NativeText);
        button->setToolTip(button->text() + QStringLiteral("（") + shown + QStringLiteral("）"));
        button->setKeyHint(shown);
        // The shortcut belongs to the window and works wherever the focus is inside it.
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            button->setFocus(Qt::ShortcutFocusReason);
            button->ClickAsReleased();
        });
    }
}

// A page chosen by the navigation or a sub-tab row gets the focus, also when
// it was shown already: the keys that chose it go on into it.
void MainWindow::ShowMainPage(int index) {
    // Choosing the page already shown emits no currentChanged, so the focus is moved here as well.
    ui_->高级选择夹1->setCurrentIndex(index);
    FocusShownPage(*ui_->高级选择夹1);
}

void MainWindow::ShowSubPage(PagedControl& control, int index) {
    control.setCurrentIndex(index);
    FocusShownPage(control);
}

void MainWindow::OnHomeNavButtonClicked() { ShowMainPage(0); }
void MainWindow::OnTextNavButtonClicked() { ShowMainPage(1); }
void MainWindow::OnToolsNavButtonClicked() { ShowMainPage(2); }
void MainWindow::OnResourcesNavButtonClicked() {
    // The signal goes out before the page changes, so its listeners run before the resource page
    // shows.
    emit resourcePageRequested();
    ShowMainPage(3);
}
void MainWindow::OnToolboxNavButtonClicked() { ShowMainPage(4); }
void MainWindow::OnAboutNavButtonClicked() { ShowMainPage(5); }

void MainWindow::OnHomeNavButtonReleased() {
    ShowMainPage(0);
    MarkNavButtonCurrent(0);
}
// These release handlers only mark the button; their click handler has already shown the page.
void MainWindow::OnTextNavButtonReleased() { MarkNavButtonCurrent(1); }
void MainWindow::OnToolsNavButtonReleased() { MarkNavButtonCurrent(2); }
void MainWindow::OnResourcesNavButtonReleased() { MarkNavButtonCurrent(3); }
void MainWindow::OnToolboxNavButtonReleased() { MarkNavButtonCurrent(4); }
void MainWindow::OnAboutNavButtonReleased() { MarkNavButtonCurrent(5); }

void MainWindow::MarkNavButtonCurrent(int index) {
    const QColor other = ColourFromBgr(navButtonColour_);
    const QColor current = ColourFromBgr(kCurrentNavColour);
    // An index outside 0..5, such as -1, marks none current.
    for (int i = 0; i < kNavButtonCount; ++i) {
        const QColor& colour = i == index ? current : other;
        navButtons_[static_cast<std::size_t>(i)]->setBackgrounds(colour);
        SetBackground(navIcons_[static_cast<std::size_t>(i)], colour);
    }
}

void MainWindow::FocusShownPage(const PagedControl& control) {
    QWidget* page = control.currentWidget();
    if (!page) return;
    // For the main control, subPages_[currentIndex] is the shown main page's nested control. Its
    // shown sub-page is searched instead, unless that control is null (the about page) or shows
    // nothing.
    if (&control == ui_->高级选择夹1)
        if (PagedControl* sub = subPages_[static_cast<std::size_t>(control.currentIndex())])
            if (sub->currentWidget()) page = sub->currentWidget();
    // The first control Tab reaches on the page; the window when it has none.
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        // Walks the focus chain from the widget after the window back round to the window. The
        // first widget inside the page that is a Tab stop, enabled and visible to the window takes
        // the focus, so Tab order decides.
        if (page->isAncestorOf(next) && IsTabStop(*next) && next->isEnabled() && next->isVisibleTo(this)) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // When the page offers no such control, the window takes the focus, so no key reaches a hidden
    // control.
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::OnMainTabsChanged() {
    // Re-read on each change, so the buttons that are not current take the bar's fill as it is
    // now.
    ReadNavButtonColour();
    // However the page changed (a click, Ctrl+1..6, Ctrl+Tab), the navigation marks it.
    MarkNavButtonCurrent(ui_->高级选择夹1->currentIndex());
    FocusShownPage(*ui_->高级选择夹1);
}

void MainWindow::OnDebugTabsChanged(int page) {
    // The highlight comes from the index the control reports, so it matches however the sub-page
    // changed.
    HighlightDebugTabButton(page);
    FocusShownPage(*ui_->高级选择夹2);
}

void MainWindow::OnTextToolTabsChanged(int page) {
    HighlightToolsTabButton(page);
    FocusShownPage(*ui_->高级选择夹11);
}

void MainWindow::OnResourceTabsChanged(int page) {
    HighlightResourceTabButton(page);
    FocusShownPage(*ui_->高级选择夹8);
}

void MainWindow::OnToolboxTabChanged(int page) {
    HighlightToolboxButton(page);
    FocusShownPage(*ui_->高级选择夹9);
}

void MainWindow::OnHomeSubTabChanged(int page) {
    HighlightHomeTabButton(page);
    FocusShownPage(*ui_->高级选择夹7);
}

// Answers false for every requested page.
bool MainWindow::OnResourceTabsChanging(int) { return false; }

// HighlightSubTabRow takes a row and a page index; each row's array order is its control's page
// order.
void MainWindow::HighlightDebugTabButton(int page) { HighlightSubTabRow(debugRow_, page); }
void MainWindow::HighlightToolsTabButton(int page) { HighlightSubTabRow(toolsRow_, page); }
void MainWindow::HighlightResourceTabButton(int page) { HighlightSubTabRow(resourceRow_, page); }
void MainWindow::HighlightToolboxButton(int page) { HighlightSubTabRow(toolboxRow_, page); }
void MainWindow::HighlightHomeTabButton(int page) { HighlightSubTabRow(homeRow_, page); }

void MainWindow::OnRegexDebugButtonClicked() { ShowSubPage(*ui_->高级选择夹2, 0); }
void MainWindow::OnPostDebugButtonClicked() { ShowSubPage(*ui_->高级选择夹2, 1); }
void MainWindow::OnJsonParseButtonClicked() { ShowSubPage(*ui_->高级选择夹2, 2); }
void MainWindow::OnLinkCheckButtonClicked() { ShowSubPage(*ui_->高级选择夹2, 3); }
void MainWindow::OnEncodingButtonClicked() { ShowSubPage(*ui_->高级选择夹11, 0); }
void MainWindow::OnEncryptionButtonClicked() { ShowSubPage(*ui_->高级选择夹11, 1); }
void MainWindow::OnFileSearchButtonClicked() { ShowSubPage(*ui_->高级选择夹11, 2); }
void MainWindow::OnJsonBuilderButtonClicked() { ShowSubPage(*ui_->高级选择夹11, 3); }
void MainWindow::OnResourceAreaButtonClicked() { ShowSubPage(*ui_->高级选择夹8, 0); }
void MainWindow::OnSiteShareButtonClicked() { ShowSubPage(*ui_->高级选择夹8, 1); }
void MainWindow::OnEndpointShareButtonClicked() { ShowSubPage(*ui_->高级选择夹8, 2); }

void MainWindow::OnUnpackButtonClicked() {
    ShowSubPage(*ui_->高级选择夹9, 0);
    // The status text tells what to drop on this page.
    ui_->状态条1->setPartText(1, QStringLiteral("请把E4A源码,类库,APK移到到这里"));
}
void MainWindow::OnDrawingButtonClicked() { ShowSubPage(*ui_->高级选择夹9, 1); }
void MainWindow::OnColourPickerButtonClicked() { ShowSubPage(*ui_->高级选择夹9, 2); }
void MainWindow::OnXmlToolButtonClicked() { ShowSubPage(*ui_->高级选择夹9, 3); }

void MainWindow::OnNewsButtonClicked() {
    // News first shows main page 0, then its sub-page; market and feedback only change the
    // sub-page.
    ShowMainPage(0);
    ShowSubPage(*ui_->高级选择夹7, 0);
}
void MainWindow::OnMarketButtonClicked() { ShowSubPage(*ui_->高级选择夹7, 1); }
void MainWindow::OnFeedbackButtonClicked() { ShowSubPage(*ui_->高级选择夹7, 2); }

// --- Title bar ---------------------------------------------------------------

void MainWindow::OnTopmostButtonClicked() {
    // The new state is the opposite of what the widget's flags say now.
    const bool pin = !isTopmost();
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, pin);
    if (QWindow* native = windowHandle()) {
        // Changed on the native window in place: setWindowFlag would make the
        // window anew, hide it, and leave it inactive (no tooltips then).
        overrideWindowFlags(flags);
        // overrideWindowFlags stores the flags on the widget without recreating it, so isTopmost
        // reads them; setFlags applies them to the native window.
        native->setFlags(flags);
    } else {
        // With no native window yet, setWindowFlags only stores the flags, and they take effect
        // when the window is created.
        setWindowFlags(flags);
    }
    ShowTopmostPictures();
    // The tooltip follows the new state.
    ui_->超级按钮22->setToolTip(pin ? QStringLiteral("已_窗口置顶") : QStringLiteral("未_窗口置顶"));
}

void MainWindow::OnMinimizeButtonClicked() { showMinimized(); }

// The window does not close itself; whoever listens to exitRequested ends the program.
void MainWindow::OnExitButtonClicked() { emit exitRequested(); }

// --- About page ----------------------------------------------------------------

void MainWindow::OnFeedbackBoardButtonClicked() {
    // Without a configured forum host there is no address to build, so the status bar reports the
    // missing content instead.
    if (online_.forumHost.empty()) {
        ShowOnlineContentMissing(*ui_->状态条1);
        return;
    }
    // Only absolute http and https addresses are handed on.
    OpenOnlineLink(desktop_, *ui_->状态条1,
                   QStringFromText("https://" + online_.forumHost + "/forum-49-1.html"));
}

// --- Clock -------------------------------------------------------------------

void MainWindow::OnClockTimerTick() {
    // Status part 2 shows the date and time, with no leading zero on month, day or hour, and two
    // digits for minutes and seconds.
    ui_->状态条1->setPartText(2, QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/d H:mm:ss")));
}

}  // namespace tvr
