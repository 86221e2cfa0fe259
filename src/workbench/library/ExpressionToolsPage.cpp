/*
 * Wires the tester's expression tools to the one expression box of RegexExpressionForm. The
 * constructor fills 工具条2 from kExpressionEntries and fills 工具条1 with four empty captions until
 * restored settings replace them. It connects both toolbars so that a triggered action becomes its
 * index in actions() and is handled by a switch. The greedy builder's command tabs never stay
 * changed: a tab click runs the command for that index and the shown page returns to the build
 * page. QuickExpressionWindow and RegexFromSampleWindow are made on demand, delete themselves on
 * close, and are tracked through QPointer fields that turn null when they go.
 */
#include "workbench/library/ExpressionToolsPage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>

#include "../regex/ui_RegexExpressionPage.h"
#include "../regex/ui_RegexSubjectPage.h"
#include "app/PageHost.h"
#include "app/RestoredSettings.h"
#include "platform/Dialogs.h"
#include "services/AppSettings.h"
#include "ui_RegexGreedyPage.h"
#include "widgets/Clipboard.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/LineBoxLimit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/StandardPicture.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/library/AuxiliaryDialog.h"
#include "workbench/library/ExpressionEditing.h"
#include "workbench/library/QuickExpressionWindow.h"
#include "workbench/library/RegexFromSampleWindow.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/RegexTesterPage.h"
#include "workbench/regex/WebSourceState.h"

namespace tvr {
namespace {

// Every status message of this page goes to this part of the status bar.
constexpr int kStatusPart = 1;

// The values are indices into 工具条2's actions(), where each separator counts as an action, which is
// why 2 and 8 are skipped. They must follow the order of kExpressionEntries.
enum ExpressionToolbarEntry {
    kFromSample = 0,
    kTestCompile = 1,
    kNew = 3,
    kOpen = 4,
    kSave = 5,
    kPaste = 6,
    kCopy = 7,
    kRemoveSpaces = 9,
    kClear = 10,
};

// Tab indices of 高级选择夹10, as tabBarClicked passes them in.
enum GreedyCommand { kBuild = 0, kCopyBuilt = 1, kClearBuilt = 2 };

// 工具条2's entries in order; an empty hint is a separator.
struct ToolbarEntry {
    const char* hint;
    QStyle::StandardPixmap picture;
};
// An entry's position here is its action index, so reordering this table without
// ExpressionToolbarEntry sends clicks to the wrong command.
constexpr ToolbarEntry kExpressionEntries[] = {
    {"替换指定文本", QStyle::SP_FileDialogContentsView},
    {"测试表达式是否可以创建", QStyle::SP_DialogApplyButton},
    {"", QStyle::SP_CustomBase},
    {"新建", QStyle::SP_FileIcon},
    {"打开表达式", QStyle::SP_DialogOpenButton},
    {"保存表达式", QStyle::SP_DialogSaveButton},
    {"粘贴表达式", QStyle::SP_ArrowDown},
    {"复制表达式", QStyle::SP_ArrowUp},
    {"", QStyle::SP_CustomBase},
    {"删表达式全部空", QStyle::SP_DialogResetButton},
    {"清空表达式", QStyle::SP_TrashIcon},
};

}  // namespace

ExpressionToolsPage& ExpressionToolsPage::Install(PageHost& host, RegexExpressionForm& expression,
                                                  RegexSubjectForm& subject, RegexTesterPage& tester,
                                                  WebSourceState& webSource,
                                                  AuxiliaryDialog& expressionLibrary) {
    // The host takes ownership, and the returned reference lives as long as the host keeps the
    // page.
    return host.Keep(std::make_unique<ExpressionToolsPage>(host, expression, subject, tester, webSource,
                                                           expressionLibrary));
}

ExpressionToolsPage::ExpressionToolsPage(PageHost& host, RegexExpressionForm& expression,
                                         RegexSubjectForm& subject, RegexTesterPage& tester,
                                         WebSourceState& webSource, AuxiliaryDialog& expressionLibrary)
    : window_(host.window()),
      expression_(expression),
      subject_(subject),
      tester_(tester),
      webSource_(webSource),
      expressionLibrary_(expressionLibrary),
      settings_(host.settings()),
      dialogs_(host.dialogs()),
      statusBar_(host.statusBar()),
      greedyTabs_(host.pagedControl(PagedControlId::GreedyCommands)),
      greedyUi_(std::make_unique<Ui::RegexGreedyPage>()) {
    host.InstallForm(PageSlots::kRegexGreedy, *greedyUi_);
    // The result box sits on the first command tab, which is always shown.
    QWidget* buildPage = greedyTabs_.widget(kBuild);
    greedyUi_->编辑框11->setParent(buildPage);
    greedyUi_->编辑框11->show();

    Ui::RegexExpressionPage& ui = expression_.ui();
    QToolBar& tools = *ui.工具条2;
    for (const ToolbarEntry& entry : kExpressionEntries) {
        // A separator ignores its picture.
        if (*entry.hint == '\0') {
            tools.addSeparator();
            continue;
        }
        // Each action shows only an icon, sized to the bar's icon width, and its hint shows as the
        // tooltip.
        QAction* action = tools.addAction(
            StandardPicture(*tools.style(), entry.picture, tools.iconSize().width()), QString());
        action->setToolTip(QString::fromUtf8(entry.hint));
    }
    // Four empty captions, each followed by a separator, so the caption indices 0, 2, 4 and 6
    // exist before any settings arrive.
    FillSnippetToolbar({});

    // ApplyRestoredSettings later replaces the empty captions with the saved ones.
    host.OnSettingsRestored([this](const RestoredSettings& restored) { ApplyRestoredSettings(restored); });
    connect(ui.工具条1, &QToolBar::actionTriggered, this, &ExpressionToolsPage::OnSnippetActionTriggered);
    connect(ui.工具条2, &QToolBar::actionTriggered, this, &ExpressionToolsPage::OnExpressionActionTriggered);
    connect(ui.超级链接框7, &QLabel::linkActivated, this,
            &ExpressionToolsPage::OnEditQuickExpressionsClicked);
    // The command tabs are buttons, for the mouse and for the keyboard alike.
    greedyTabs_.setChangeApproval([](int page) { return page == kBuild; });
    // tabBarClicked fires even when the change of tab is refused, so each click on a tab runs its
    // command through BuildGreedyExpression.
    connect(&greedyTabs_, &QTabWidget::tabBarClicked, this, &ExpressionToolsPage::BuildGreedyExpression);
    connect(&greedyTabs_, &QTabWidget::currentChanged, this, &ExpressionToolsPage::OnGreedyTabBarChanged);
    connect(greedyUi_->超级按钮1, &SuperButton::clicked, this, &ExpressionToolsPage::OnGreedyMatchClicked);
}

ExpressionToolsPage::~ExpressionToolsPage() = default;

// Null once the window has been closed, since it deletes itself on close.
QuickExpressionWindow* ExpressionToolsPage::quickExpressionWindow() const { return quickWindow_; }

RegexFromSampleWindow* ExpressionToolsPage::regexFromSampleWindow() const { return sampleWindow_; }

void ExpressionToolsPage::SetStatus(const QString& text) { statusBar_.setPartText(kStatusPart, text); }

void ExpressionToolsPage::ApplyRestoredSettings(const RestoredSettings& restored) {
    const SettingsSnapshot& saved = restored.settings;
    // Caption order follows Snippet1 to Snippet4.
    FillSnippetToolbar({saved.Read(SettingKey::Snippet1), saved.Read(SettingKey::Snippet2),
                        saved.Read(SettingKey::Snippet3), saved.Read(SettingKey::Snippet4)});
}

void ExpressionToolsPage::FillSnippetToolbar(const std::array<Text, 4>& snippets) {
    QToolBar& bar = *expression_.ui().工具条1;
    bar.clear();
    for (const Text& snippet : snippets) {
        QAction* action = bar.addAction(QStringFromText(snippet));
        // The tooltip repeats the caption text.
        action->setToolTip(action->text());
        bar.addSeparator();
    }
}

void ExpressionToolsPage::OnSnippetActionTriggered(QAction* action) {
    // Captions sit at even indices because each is followed by a separator; for example, the third
    // snippet is action 4.
    OnSnippetToolbarClicked(static_cast<int>(expression_.ui().工具条1->actions().indexOf(action)));
}

void ExpressionToolsPage::OnSnippetToolbarClicked(int index) {
    const QList<QAction*> actions = expression_.ui().工具条1->actions();
    // indexOf gives -1 for an action that is not on the bar; that index, and any index past the
    // end, is ignored.
    if (index < 0 || index >= actions.size()) return;
    const QString caption = actions[index]->text();
    SetStatus(PutOnClipboard(caption) ? QStringLiteral("复制成功！---") + caption
                                      : QStringLiteral("复制失败"));
}

void ExpressionToolsPage::OnEditQuickExpressionsClicked() {
    // A new window each time: it reads the settings when it opens.
    if (quickWindow_) quickWindow_->close();
    // The callback rebuilds 工具条1 from the four texts once the window has written them to the
    // settings.
    quickWindow_ =
        new QuickExpressionWindow(window_, settings_, dialogs_,
                                  [this](const std::array<Text, 4>& saved) { FillSnippetToolbar(saved); });
    quickWindow_->setAttribute(Qt::WA_DeleteOnClose);
    GuardLineBoxes(*quickWindow_, [&bar = statusBar_](const QString& message) { bar.ShowMessage(message); });
    quickWindow_->show();
}

void ExpressionToolsPage::OnExpressionActionTriggered(QAction* action) {
    OnExpressionToolbarClicked(static_cast<int>(expression_.ui().工具条2->actions().indexOf(action)));
}

void ExpressionToolsPage::OnExpressionToolbarClicked(int index) {
    // Every command works on the tester's one expression box.
    LargeTextEdit& box = *expression_.ui().编辑框_表达式;
    switch (index) {
        case kFromSample:
            // Only one sample window exists at a time: an open one is shown again and raised, and
            // after it closes the pointer is null, so a new one is made.
            if (!sampleWindow_) {
                sampleWindow_ = new RegexFromSampleWindow(window_, dialogs_);
                sampleWindow_->setAttribute(Qt::WA_DeleteOnClose);
            }
            sampleWindow_->show();
            sampleWindow_->raise();
            break;
        case kTestCompile:
            TestCompile();
            break;
        case kNew:
        // New and Clear both just empty the box; nothing is saved and nothing is asked first.
        case kClear:
            box.clear();
            SetStatus(QStringLiteral("表达式-清空-成功！"));
            break;
        case kOpen:
            expressionLibrary_.OpenLoadPage();
            break;
        case kSave:
            // The save page is offered the page title, the last web address and the current
            // expression.
            expressionLibrary_.OpenSavePage(subject_.ui().标签_网站标题->text(),
                                            QStringFromText(webSource_.lastWebAddress), box.toPlainText());
            break;
        case kPaste:
            // The clipboard text replaces the whole expression.
            box.setPlainText(QApplication::clipboard()->text());
            SetStatus(QStringLiteral("表达式-粘贴成功！"));
            break;
        case kCopy:
            SetStatus(PutOnClipboard(box.toPlainText()) ? QStringLiteral("复制-表达式成功！")
                                                        : QStringLiteral("复制-表达式失败！"));
            break;
        case kRemoveSpaces:
            // Only U+0020 is removed, so tabs and line breaks stay.
            box.setPlainText(box.toPlainText().remove(QLatin1Char(' ')));
            SetStatus(QStringLiteral("表达式-删全部空-成功！"));
            break;
        default:
            break;
    }
}

void ExpressionToolsPage::TestCompile() {
    // The expression runs against an empty subject, so only whether the engine accepts it counts,
    // not whether it matches.
    if (ExpressionCompiles(TextFromBoxText(expression_.ui().编辑框_表达式->toPlainText()))) {
        dialogs_.ShowMessage(&window_, QStringLiteral("温馨提示:"), QStringLiteral("效验表达式成功！"),
                             MessageIcon::Information);
    } else {
        dialogs_.ShowMessage(&window_, QStringLiteral("系统提示:"), QStringLiteral("创建失败！"),
                             MessageIcon::Error);
    }
}

void ExpressionToolsPage::BuildGreedyExpression(int page) {
    Ui::RegexGreedyPage& ui = *greedyUi_;
    switch (page) {
        case kBuild: {
            // A checked 单选框7 picks the lazy "(.*?)" group; otherwise the group is "(.*)".
            const GreedyGroup group = ui.单选框7->isChecked() ? GreedyGroup::Multiple : GreedyGroup::Single;
            // Only the new part is converted and laid out: an expression of
            // megabytes already in the box stays as it is.
            const std::optional<Text> part =
                GreedyPartToAppend(ui.编辑框11->toPlainText().isEmpty(), TextFromQString(ui.编辑框9->text()),
                                   TextFromQString(ui.编辑框10->text()), group);
            // An empty before or after keyword builds nothing and leaves the result box as it was.
            if (!part) {
                SetStatus(QStringLiteral("贪婪模式：请检查是否输入关键词！"));
                return;
            }
            // Example: on an empty box, "<b" and "</b>" with 单选框7 checked give "<b(.*?)</b>". A
            // second part of "<i" and "</i>" with 单选框7 unchecked then appends
            // "[\s|\S]*?<i(.*)</i>".
            ui.编辑框11->appendText(BoxTextFromText(*part));
            SetStatus(QStringLiteral("贪婪模式：表达式生成成功！"));
            break;
        }
        case kCopyBuilt:
            SetStatus(PutOnClipboard(ui.编辑框11->toPlainText())
                          ? QStringLiteral("贪婪模式:表达式复制成功！")
                          : QStringLiteral("贪婪模式:表达式复制失败！"));
            break;
        case kClearBuilt:
            // Clears both keyword boxes as well as the built expression.
            ui.编辑框11->clear();
            ui.编辑框9->clear();
            ui.编辑框10->clear();
            SetStatus(QStringLiteral("贪婪模式:表达式已清空！"));
            break;
        // tabBarClicked reports -1 for a click beside the tabs, so nothing runs.
        default:
            break;
    }
}

void ExpressionToolsPage::OnGreedyTabBarChanged(int page) {
    // The command tabs act as buttons: the result box on the first stays shown.
    if (page != kBuild) greedyTabs_.setCurrentIndex(kBuild);
}

void ExpressionToolsPage::OnGreedyMatchClicked() {
    const QString built = greedyUi_->编辑框11->toPlainText();
    // Nothing is matched without a built expression, and focus goes to the before-keyword box
    // 编辑框9.
    if (built.isEmpty()) {
        SetStatus(QStringLiteral("贪婪模式：请生成你要的表达式,再进行匹配！！"));
        greedyUi_->编辑框9->setFocus();
        return;
    }
    // The built expression replaces whatever is in the tester's box, and the match then runs on
    // that box.
    expression_.ui().编辑框_表达式->setPlainText(built);
    tester_.RunRegexMatchThread();
}

}  // namespace tvr
