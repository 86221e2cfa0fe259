// The code generator's controls as the program runs them: a whole session
// with the real tester, result list, viewer and password file; the dialogs
// answered from a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <fstream>

#include "CodeViewPieces.h"
#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "app/RestoredSettings.h"
#include "app/SettingsRestore.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AtomicFile.h"
#include "services/RecordingCodeSink.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/codegen/CodeViewWindow.h"
#include "workbench/codegen/RegexCodeGenerator.h"
#include "workbench/codegen/RegexCodeGeneratorDispatch.h"
#include "workbench/codegen/RegexCodePage.h"
#include "workbench/regex/LastRegexRun.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexResultPage.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/RegexTesterPage.h"
#include "workbench/regex/WebSourceState.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::RecordedPieces;
using testing_support::TempFolder;
using testing_support::ViewerPieces;

// Status-bar text the page sets when an Android generation finishes. Tests compare against it to
// tell a generation that reports its status from a target that leaves the status alone.
const QString kGenerated = QStringLiteral("正则表达式-E4A代码生成完毕！(请点击右上方→复制代码！)");

// Each test gets a fresh program session inside a temporary folder. A recording desktop and
// scripted dialogs capture every question, message and text prompt, and answer them from queued
// answers, so nothing waits for a person.
class RegexCodePageTest : public testing::Test {
  protected:
    RegexCodePageTest() {
        // A fixed style and font keep widget metrics the same on every machine, which the geometry
        // check in ControlsComeUpAsDesigned relies on.
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        dataFolder = paths.dataFolder();
        // The online settings file is written before the session exists so the pages find these
        // values when they read it. The generated code later shows exactly these values: 12345678
        // in each procedure header, 135792468 as the fallback RC4 password, and the module name
        // and download address in the desktop code.
        std::ofstream(paths.onlineSettingsFile(), std::ios::binary)
            << "[online]\ngroupNumber=12345678\ndefaultExpressionPassword=135792468\n"
               "desktopModuleName=示例模块\ndesktopModuleDownloadAddress=https://module.example/dl\n";
        // The installer runs while the session is built. It installs pages in dependency order:
        // the expression form and result page, then the tester bound to them, then the viewer, and
        // last the code page, which takes references to all of them. The raw pointers kept for the
        // tests stay valid for the session's life.
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, [this](PageHost& host) {
            // Keep hands ownership to the host and returns a reference. This one record is shared
            // by the tester and the code page, so generation works from whatever the tester ran
            // last.
            LastRegexRun& lastRun = host.Keep(std::make_unique<LastRegexRun>());
            RegexExpressionForm& expression = RegexExpressionForm::Install(host);
            RegexResultPage& results = RegexResultPage::Install(host);
            tester = &RegexTesterPage::Install(host, expression, RegexSubjectForm::Install(host), results,
                                               lastRun);
            // The last fetch, as the subject tools leave it.
            WebSourceState& webSource = host.Keep(std::make_unique<WebSourceState>());
            // The address holds embedded double quotes so each target's quote escaping shows in
            // the generated literal.
            webSource.lastWebAddress = "http://example.com/a?q=\"x\"";
            webSource.replyEncoding = "GBK";
            viewer = &CodeViewWindow::Install(host);
            codePage = &RegexCodePage::Install(host, expression, results, lastRun, webSource, *viewer);
        });
        window().setEnabled(true);
        window().show();
        // What the start-up restores: the remembered password.
        RestoredSettings restored;
        // The restored password becomes the initial text of the RC4 password prompt, as
        // RC4OptionAsksForThePasswordAndKeepsIt checks.
        restored.expressionPassword = L("旧密码");
        session->settingsRestore().Apply(restored);
    }

    MainWindow& window() { return session->window(); }
    QComboBox& Target() { return *FindControl<QComboBox>(window(), "组合框10"); }
    QComboBox& Template() { return *FindControl<QComboBox>(window(), "组合框2"); }
    LargeTextEdit& Code() { return *FindControl<LargeTextEdit>(*viewer, "超级编辑框1"); }
    QString CodeText() { return Code().toPlainText(); }
    // Part 1 of the status bar is the part the code page writes its progress and completion text
    // to.
    QString Status() { return window().statusBar().partText(1); }

    // Fills the expression and subject boxes, sets the case and multi-line check boxes, and clicks
    // tab 1 of the tabbed control to start a run. Returns the success flag carried by runFinished,
    // or false if the signal never arrived.
    bool RunTester(const QString& expression, const QString& subject, bool caseSensitive, bool multiLine) {
        FindControl<LargeTextEdit>(window(), "编辑框_表达式")->setPlainText(expression);
        FindControl<LargeTextEdit>(window(), "编辑框_源文本")->setPlainText(subject);
        FindControl<QCheckBox>(window(), "选择框1")->setChecked(caseSensitive);
        FindControl<QCheckBox>(window(), "选择框2")->setChecked(multiLine);
        // The spy must exist before the click, or a run that finishes during the click would be
        // missed.
        QSignalSpy finished(tester, &RegexTesterPage::runFinished);
        QTabBar* bar = FindControl<PagedControl>(window(), "高级选择夹4")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_TRUE(WaitForSignals(finished));
        // first().first() is the first argument of the first emission. The isEmpty test keeps a
        // timed-out wait from indexing an empty spy.
        return !finished.isEmpty() && finished.first().first().toBool();
    }
    // A click, and when it starts writing code, the wait until the viewer
    // shows it.
    void ClickGenerate() {
        QSignalSpy shown(codePage, &RegexCodePage::codeShown);
        QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮11"), Qt::LeftButton);
        // If the click did not start the worker, for example because a password was refused, no
        // codeShown will come, so waiting is skipped.
        if (codePage->isGenerating()) {
            EXPECT_TRUE(WaitForSignals(shown));
        }
    }
    // An empty optional means the file was never written, which tests keep apart from a file that
    // holds text.
    std::optional<std::string> PasswordFile() { return ReadWholeFile(dataFolder / "rc4bds.txt"); }

    TempFolder folder;
    std::filesystem::path dataFolder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    RegexTesterPage* tester = nullptr;
    CodeViewWindow* viewer = nullptr;
    RegexCodePage* codePage = nullptr;
};

// Checks the captions, the item lists against the shared item tables, and the initial selections.
// After the tools page is shown, it checks that each named control's geometry lies within its
// parent's rectangle.
TEST_F(RegexCodePageTest, ControlsComeUpAsDesigned) {
    EXPECT_EQ(FindControl<QLabel>(window(), "标签10")->text(), QStringLiteral("代码类型："));
    EXPECT_EQ(FindControl<SuperButton>(window(), "超级按钮11")->text(), QStringLiteral("生成代码"));
    const struct {
        QComboBox& box;
        const std::vector<Text>& items;
        int selected;
    } boxes[] = {{Target(), CodeTargetItems(), 0}, {Template(), RegexCodeTemplateItems(), 1}};
    // The target box starts on item 0 and the template box on item 1. Neither box is editable at
    // first.
    for (const auto& [box, items, selected] : boxes) {
        ASSERT_EQ(box.count(), static_cast<int>(items.size())) << box.objectName().toStdString();
        for (int i = 0; i < box.count(); ++i) EXPECT_EQ(TextFromQString(box.itemText(i)), items[i]);
        EXPECT_EQ(box.currentIndex(), selected);
        EXPECT_FALSE(box.isEditable());
    }
    EXPECT_TRUE(Template().isEnabled());
    EXPECT_TRUE(viewer->isHidden());
    // Every control of the form lies inside its page.
    window().OnToolsNavButtonClicked();
    for (const char* name :
         {"编辑框_表达式", "选择框1", "选择框2", "标签10", "组合框10", "组合框2", "超级按钮11"}) {
        QWidget* control = FindControl(window(), name);
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry())) << name;
    }
}

TEST_F(RegexCodePageTest, GeneratesFromTheLastRunIntoTheViewer) {
    // Two capture groups, case-insensitive and multi-line. The expression holds literal double
    // quotes so escaping shows in every output below.
    ASSERT_TRUE(RunTester(QStringLiteral("价格：(\\d+)元\"(\\w+)\""),
                          QStringLiteral("价格：12元\"ab\" 价格：7元\"c\""), false, true));
    // The user renames the second group's column; it names the variable.
    FindControl<ReportList>(window(), "超级列表框1")->rows().setColumnTitle(3, QStringLiteral("名称"));
    ClickGenerate();

    ASSERT_EQ(dialogs.questions.size(), 1u);  // the RC4 question, answered Cancel
    EXPECT_EQ(dialogs.questions[0].title, QStringLiteral("温馨提示:"));
    EXPECT_EQ(dialogs.questions[0].text,
              QStringLiteral("是否RC4加密正则表达式！\n可以解决转义符的问题！\n否则自动加入转义符！"));
    EXPECT_EQ(dialogs.questions[0].icon, MessageIcon::Question);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->parentWidget(), &window());
    EXPECT_EQ(Status(), kGenerated);

    // The pieces of the procedure, each in its colour, as the generator writes them.
    RegexCodeInputs inputs;
    inputs.expression = L("价格：(\\d+)元\"(\\w+)\"");
    inputs.groupCount = 2;
    // Column 2 belongs to the first group and column 3 to the second, so only the second group
    // takes the typed title.
    inputs.groupTitles = {L("子文本1"), L("名称")};
    inputs.caseSensitive = false;
    inputs.multiLine = true;
    // Address and encoding come from the web-source state set in the fixture, and the group number
    // from the online settings file.
    inputs.address = "http://example.com/a?q=\"x\"";
    inputs.encoding = "GBK";
    inputs.groupNumber = "12345678";
    RecordingCodeSink expected;
    // The expected code is written by calling the generator directly with matching inputs. The
    // viewer's coloured pieces must then match piece for piece. 正则网页数据 is the procedure name of
    // the default template item.
    GenerateRegexCodeAndroid(expected, inputs, {}, L("正则网页数据"), RegexTextSource::Web);
    EXPECT_EQ(ViewerPieces(Code()), RecordedPieces(expected));

    // And the lines a user reads.
    const QString code = CodeText();
    // In the displayed code, curly quotes delimit literals and the inner straight quotes keep
    // their backslash escapes. In 创建表达式, case-sensitive false and multi-line true appear as 假,真.
    for (const QString& line : {
             QStringLiteral("过程 正则网页数据()'有好的建议欢迎加群12345678进行交流~\n"),
             QStringLiteral("\n    变量 名称  为 文本型\n"),
             QStringLiteral(R"(    返回文本 = 取网页源码2(“http://example.com/a?q=\"x\"”,“GBK”,5000))"),
             QStringLiteral(R"(    表达式 = “价格：(\\d+)元\"(\\w+)\"”)"),
             QStringLiteral("    创建表达式(表达式,假,真)'"),
             QStringLiteral("        名称 = 取子匹配文本(2)\n"),
         })
        EXPECT_TRUE(code.contains(line)) << line.toStdString();

    // A second click opens the viewer empty again.
    ClickGenerate();
    // Equal pieces after the second generation show that the viewer is cleared before writing, not
    // appended to.
    EXPECT_EQ(ViewerPieces(Code()), RecordedPieces(expected));
}

TEST_F(RegexCodePageTest, RC4OptionAsksForThePasswordAndKeepsIt) {
    ASSERT_TRUE(RunTester(QStringLiteral("Plaintext"), QStringLiteral("Plaintext"), true, true));
    // The first queued yes answers the RC4 question. The queued text answers the password prompt
    // that follows.
    dialogs.okCancelAnswers = {true};
    dialogs.textAnswers = {QStringLiteral("Key")};
    ClickGenerate();
    ASSERT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(dialogs.questions[1].title, QStringLiteral("加密表达式"));
    EXPECT_EQ(dialogs.questions[1].text, QStringLiteral("请输入RC4加密密码！"));
    // The prompt opens with the restored password, not with the configured default.
    EXPECT_EQ(dialogs.textInitialTexts, (std::vector<QString>{QStringLiteral("旧密码")}));
    // The ciphertext is compared as an opaque string. Only the password passed beside it matters
    // here.
    EXPECT_TRUE(
        CodeText().contains(QStringLiteral("    表达式 = RC4解密(\"BBF316E8D940AF0AD3\",\"Key\")\n")));
    EXPECT_EQ(PasswordFile(), "Key");
    EXPECT_EQ(Status(), kGenerated);

    // The confirmed password is offered next time; a cancelled prompt takes
    // the configured one and leaves the file alone.
    dialogs.okCancelAnswers = {true};
    // This time only the question is answered. With no text queued, the prompt is cancelled, so
    // the code falls back to the configured password while the file keeps the confirmed one.
    ClickGenerate();
    EXPECT_EQ(dialogs.textInitialTexts.back(), QStringLiteral("Key"));
    EXPECT_TRUE(CodeText().contains(QStringLiteral("\",\"135792468\")\n")));
    EXPECT_EQ(PasswordFile(), "Key");

    // Cancel on the question: the escaped literal, no prompt.
    const std::size_t asked = dialogs.questions.size();
    // No answers are queued, so the question is answered Cancel. Exactly one question is asked,
    // and the expression stays a plain escaped literal.
    ClickGenerate();
    EXPECT_EQ(dialogs.questions.size(), asked + 1);
    EXPECT_TRUE(CodeText().contains(QStringLiteral("    表达式 = “Plaintext”\n")));
    EXPECT_FALSE(CodeText().contains(QStringLiteral("RC4解密")));
}

// A password the code cannot hold is refused with a message: no viewer, no
// kept password, no status.
TEST_F(RegexCodePageTest, PasswordWithALoneLineBreakIsRefused) {
    ASSERT_TRUE(RunTester(QStringLiteral("Plaintext"), QStringLiteral("Plaintext"), true, true));
    const QString status = Status();
    dialogs.okCancelAnswers = {true};
    // "pw\n" ends in a line feed with no carriage return before it. The page refuses this password
    // before starting any work.
    dialogs.textAnswers = {QStringLiteral("pw\n")};
    ClickGenerate();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("温馨提示:"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("RC4加密密码里有单独的换行符或回车符")));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(codePage->isGenerating());
    EXPECT_FALSE(PasswordFile());
    // The status captured after the test run must be unchanged, so a refusal writes nothing there.
    EXPECT_EQ(Status(), status);
}

// The code is written on the page's worker: the button waits meanwhile, a
// second click asks nothing and writes nothing, and the code shows once.
TEST_F(RegexCodePageTest, ASecondClickWhileTheCodeIsWrittenDoesNothing) {
    // Calling the handler directly, not through a click, lets the test inspect the page while the
    // worker is still running.
    ASSERT_TRUE(RunTester(QStringLiteral("a(b)"), QStringLiteral("ab"), true, true));
    QSignalSpy shown(codePage, &RegexCodePage::codeShown);
    SuperButton& button = *FindControl<SuperButton>(window(), "超级按钮11");
    codePage->OnGenerateRegexCode();
    ASSERT_TRUE(codePage->isGenerating());
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(Status(), QStringLiteral("正在生成代码..."));
    EXPECT_FALSE(viewer->isVisible());

    // A second call during generation returns early. The question count stays at 1, so the RC4
    // question is not asked again.
    codePage->OnGenerateRegexCode();
    EXPECT_EQ(dialogs.questions.size(), 1u);
    ASSERT_TRUE(WaitForSignals(shown));
    // Processing pending events after the first codeShown lets any second, queued emission arrive
    // before the count is checked.
    QApplication::processEvents();
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(Status(), kGenerated);
    // A single procedure header proves the code was written once, not twice into the same viewer.
    EXPECT_EQ(CodeText().count(QStringLiteral("过程 正则网页数据()")), 1);
}

TEST_F(RegexCodePageTest, TargetAndTemplateBoxesFollowTheChoices) {
    // 蓝鸟 and 易语言 have no templates, no RC4 question and no status.
    const QString statusBefore = Status();
    // Target item 1 disables the template box. Its code starts with a fetch line that escapes the
    // address quotes with backslashes inside curly quotes.
    Target().setCurrentIndex(1);
    EXPECT_FALSE(Template().isEnabled());
    ClickGenerate();
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(CodeText().startsWith(
        QStringLiteral("    Ozmet1.网络_取网页源码(“http://example.com/a?q=\\\"x\\\"”)")));
    EXPECT_EQ(Status(), statusBefore);

    // The viewer is closed so that its visibility afterwards proves the next generation opened it
    // again.
    viewer->close();
    Target().setCurrentIndex(2);
    EXPECT_FALSE(Template().isEnabled());
    ClickGenerate();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(CodeText().startsWith(QStringLiteral(".版本 2\n\n.子程序 正则_匹配批量, 整数型")));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(Status(), statusBefore);

    Target().setCurrentIndex(0);
    EXPECT_TRUE(Template().isEnabled());

    // 自定义: the box takes a typed procedure name.
    Template().setCurrentIndex(0);
    // Template item 0 makes the box editable. The other items make it fixed again, as item 2 shows
    // below.
    ASSERT_TRUE(Template().isEditable());
    // Typed as an input method commits Chinese text.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("正则取"));
    // The text is committed through an input-method event on the box's line edit, the way typed
    // Chinese arrives.
    QApplication::sendEvent(Template().lineEdit(), &typed);
    EXPECT_EQ(Template().currentText(), QStringLiteral("正则取"));
    ClickGenerate();
    EXPECT_TRUE(CodeText().startsWith(QStringLiteral("过程 正则取()")));
    // The count is still 5, so generating from a typed name does not add it to the list.
    EXPECT_EQ(Template().count(), 5);

    // Any other item: a fixed list again.
    Template().setCurrentIndex(2);
    // Item 2 writes local-resource code, leaving the resource file name empty for the user to fill
    // in. Item 4 writes a call followed by a completion event handler.
    EXPECT_FALSE(Template().isEditable());
    ClickGenerate();
    EXPECT_TRUE(CodeText().startsWith(QStringLiteral("过程 正则本地数据()")));
    EXPECT_TRUE(
        CodeText().contains(QStringLiteral("    返回文本 = 读入资源文件(“”,“GBK”)'←请添加资源文件名~\n")));

    Template().setCurrentIndex(4);
    ClickGenerate();
    EXPECT_TRUE(CodeText().startsWith(QStringLiteral("多线程1.开始取网页源码2(")));
    EXPECT_TRUE(CodeText().contains(QStringLiteral("\n事件 多线程1.取网页源码2完毕(源码 为 文本型)")));
    EXPECT_EQ(Status(), kGenerated);
}

TEST_F(RegexCodePageTest, DesktopTargetReplacesTheViewerContentInWhite) {
    ASSERT_TRUE(
        RunTester(QStringLiteral("(\\d+)-\"(\\d+)\""), QStringLiteral("1-\"2\" 3-\"4\""), false, false));
    // A title that cannot name a variable goes back to its default name.
    FindControl<ReportList>(window(), "超级列表框1")->rows().setColumnTitle(2, QStringLiteral("起 始"));
    // "起 始" contains a space, so it cannot name a variable and the code uses 子文本1 instead. 终点 is
    // kept as typed.
    FindControl<ReportList>(window(), "超级列表框1")->rows().setColumnTitle(3, QStringLiteral("终点"));
    ClickGenerate();  // E4A code first, the RC4 question answered Cancel
    ASSERT_TRUE(CodeText().startsWith(QStringLiteral("过程 正则网页数据()")));

    // Switching to target 2 after an Android generation must replace the viewer's content, not add
    // to it. The checks below find no 过程 left.
    Target().setCurrentIndex(2);
    ClickGenerate();
    RegexCodeInputs inputs;
    inputs.expression = L("(\\d+)-\"(\\d+)\"");
    inputs.groupCount = 2;
    inputs.groupTitles = {L("起 始"), L("终点")};
    RecordingCodeSink expected;
    // The desktop generator receives the module name and download address from the online settings
    // file.
    GenerateRegexCodeDesktop(expected, inputs, {L("示例模块"), "https://module.example/dl"});
    EXPECT_EQ(ViewerPieces(Code()), RecordedPieces(expected));
    for (const QString& line : {
             QStringLiteral(
                 ".局部变量 局_正则, 正则表达式类, , , 此类为示例模块里面的正则类，示例模块下载地址："
                 "https://module.example/dl\n"),
             QStringLiteral("\n.局部变量 子文本1, 文本型\n.局部变量 终点, 文本型\n\n\n"),
             QStringLiteral(
                 ".如果真 (局_正则.创建 (\"(\\d+)-“+#引号+”(\\d+)“+#引号, 源文本, 假, 假, 真,真) ＝ 假)\n"),
             QStringLiteral("    输出调试文本 (子文本1,终点)\n"),
         })
        EXPECT_TRUE(CodeText().contains(line)) << line.toStdString();
    EXPECT_FALSE(CodeText().contains(QStringLiteral("过程")));
    // The count is still the single question from the Android generation, so the desktop target
    // asks nothing.
    EXPECT_EQ(dialogs.questions.size(), 1u);  // only the E4A generation asked

    // Copied, the expression is the tested one again, quotes and all.
    QGuiApplication::clipboard()->clear();
    // Clearing the clipboard first keeps leftover text from passing the check. The desktop code
    // builds quotes with #引号 joins, and copying turns the curly delimiters into straight quotes.
    QTest::mouseClick(FindControl<QPushButton>(*viewer, "按钮1"), Qt::LeftButton);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(
        QStringLiteral("创建 (\"(\\d+)-\"+#引号+\"(\\d+)\"+#引号, 源文本")));
}

// Titles renamed in the code are told above the code, whole; the status
// keeps its own text.
TEST_F(RegexCodePageTest, RenamedGroupsAreToldAboveTheCode) {
    // Two plain digit groups. Columns 2 and 3 are then given titles that cannot serve as variable
    // names.
    ASSERT_TRUE(RunTester(QStringLiteral("(\\d+)-(\\d+)"), QStringLiteral("1-2"), false, false));
    ReportListModel& columns = FindControl<ReportList>(window(), "超级列表框1")->rows();
    columns.setColumnTitle(2, QStringLiteral("价格 元"));
    columns.setColumnTitle(3, QStringLiteral("信息框"));
    QWidget& notice = *FindControl<QWidget>(*viewer, "滚动区_代码提示");
    QLabel& noticeText = *FindControl<QLabel>(*viewer, "标签_代码提示");
    const struct {
        int target;
        QString notice;
    } cases[] = {
        {0, QStringLiteral("子文本标题不能用作变量名，代码中已改名：“价格 元”→子文本1。")},
        // The desktop routine calls 信息框 itself.
        {2, QStringLiteral("子文本标题不能用作变量名，代码中已改名：“价格 元”→子文本1，“信息框”→子文本2。")},
    };
    // The desktop routine calls 信息框 itself, so only target 2 renames it. Target 2 leaves the
    // status alone, so the status still shows the text from the target 0 generation just before
    // it.
    for (const auto& c : cases) {
        Target().setCurrentIndex(c.target);
        ClickGenerate();
        EXPECT_TRUE(notice.isVisible()) << c.target;
        EXPECT_EQ(noticeText.text(), c.notice);
        EXPECT_EQ(Status(), kGenerated);
    }
    // Titles that are valid names hide the notice area again.
    columns.setColumnTitle(2, QStringLiteral("甲"));
    columns.setColumnTitle(3, QStringLiteral("乙"));
    ClickGenerate();
    EXPECT_FALSE(notice.isVisible());
}

TEST_F(RegexCodePageTest, CopyButtonPutsStraightQuotesOnTheClipboard) {
    ASSERT_TRUE(
        RunTester(QStringLiteral("<a href=\"(.*?)\">"), QStringLiteral("<a href=\"x\">"), true, true));
    ClickGenerate();
    // The copy uses straight quotes, keeps the backslash escapes, and ends lines with CRLF. The
    // viewer itself keeps its curly quotes.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(FindControl<QPushButton>(*viewer, "按钮1"), Qt::LeftButton);

    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(
        copied.contains(QStringLiteral(R"(    表达式 = "<a href=\"(.*?)\">")") + QStringLiteral("\r\n")))
        << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral(R"(取网页源码2("http://example.com/a?q=\"x\"","GBK",5000))")));
    EXPECT_FALSE(copied.contains(QStringLiteral("“")) || copied.contains(QStringLiteral("”")));
    EXPECT_TRUE(CodeText().contains(QStringLiteral("“GBK”")));
    // One confirmation message follows a successful copy.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("复制成功！\n请粘贴到E4A代码中即可！"));
}

}  // namespace
}  // namespace tvr
