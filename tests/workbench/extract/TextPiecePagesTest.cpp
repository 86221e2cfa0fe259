// The extraction page, the split page and their shared copy menu as the
// user drives them.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "services/LocalCharset.h"
#include "support/SignalWait.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/ReportList.h"
#include "widgets/SuperButton.h"
#include "workbench/WorkbenchPageFixture.h"
#include "workbench/codegen/DesktopTemplates.h"
#include "workbench/extract/ResultTextMenu.h"

namespace tvr {
namespace {

// Rows as UTF-8 texts: (number, text).
using Rows = std::vector<std::vector<std::string>>;

// Adds helpers over WorkbenchPageFixture, which provides named-control lookup, the two pages, the
// code view, the recorded dialogs, the status and the count of opened code views; the helpers
// drive the pages as a user would.
class TextPiecePagesTest : public testing::Test, protected WorkbenchPageFixture {
  protected:
    ReportList& ExtractionList() { return Control<ReportList>("超级列表框2"); }
    ReportList& SplitList() { return Control<ReportList>("超级列表框8"); }
    QLineEdit& Line(const char* name) { return Control<QLineEdit>(name); }
    // A real mouse click, so the button emits its signal exactly as for a user.
    void Click(const char* name) { QTest::mouseClick(&Control<QAbstractButton>(name), Qt::LeftButton); }
    // Column 0 holds the row number, which starts at 1, and column 1 holds the piece text.
    static Rows RowsOf(const ReportList& list) {
        Rows rows;
        for (int r = 0; r < list.rows().rowCount(); ++r)
            rows.push_back(
                {list.rows().cellText(r, 0).toStdString(), list.rows().cellText(r, 1).toStdString()});
        return rows;
    }
    // Runs the extraction and waits for its end, unless the page refuses the inputs.
    void Extract(const QString& subject, const QString& front, const QString& back, bool single) {
        Control<LargeTextEdit>("编辑框_源文本").setPlainText(subject);
        Line("编辑框16").setText(front);
        Line("编辑框17").setText(back);
        // 单选框2 selects single mode and 单选框1 multiple mode.
        Click(single ? "单选框2" : "单选框1");
        // The spy exists before the click, so a finish that comes right away is still counted.
        QSignalSpy finished(textBetween, &TextBetweenPage::extractionFinished);
        Click("超级按钮14");
        // Refused inputs never start a run, so waiting for the signal there would only time out.
        if (textBetween->isExtracting()) {
            ASSERT_TRUE(WaitForSignals(finished));
        }
    }
    void Split(const QString& text, const QString& separator) {
        Control<LargeTextEdit>("编辑框22").setPlainText(text);
        Line("编辑框23").setText(separator);
        QSignalSpy finished(textSplit, &TextSplitPage::splitFinished);
        Click("按钮5");
        // Always waits: even an empty text must emit splitFinished, as the empty case in
        // SplitsAtTheSeparator relies on.
        ASSERT_TRUE(WaitForSignals(finished));
    }
    void RightClickRow(ReportList& list, int row) {
        // Aims at the centre of the row's column-1 cell inside the viewport.
        const QPoint at = list.visualRect(list.rows().index(row, 1)).center();
        QTest::mousePress(list.viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, at);
    }
    // One menu, owned by the extraction page, serves both lists; its item text changes with the
    // list that opened it.
    QMenu& CopyMenu() { return textBetween->copyMenu().menu(); }
    // The code view holds local text; converting it to UTF-8 lets the tests search with UTF-8
    // literals.
    std::string Code() { return LocalToUtf8(code.AllText()); }
};

TEST_F(TextPiecePagesTest, PagesHaveTheirControls) {
    EXPECT_EQ(ExtractionList().parentWidget()->parentWidget(),
              RegexPages().widget(PageSlots::kTextBetween.page));
    EXPECT_EQ(SplitList().parentWidget()->parentWidget(), RegexPages().widget(PageSlots::kTextSplit.page));
    EXPECT_EQ(ExtractionList().rows().columnTitle(0), QStringLiteral("序号"));
    EXPECT_EQ(ExtractionList().columnWidth(1), 388);
    EXPECT_EQ(SplitList().rows().columnTitle(1), QStringLiteral("分割的文本"));
    EXPECT_TRUE(Control<QRadioButton>("单选框2").isChecked());
    EXPECT_FALSE(Control<QRadioButton>("单选框1").isChecked());
    EXPECT_EQ(Control<QComboBox>("组合框18").currentText(), QStringLiteral("易安卓"));
    EXPECT_EQ(Control<QComboBox>("组合框19").count(), 2);
    EXPECT_EQ(Control<SuperButton>("超级按钮14").text(), QStringLiteral("开始取-待匹配文本"));
    EXPECT_EQ(Control<QPushButton>("按钮5").text(), QStringLiteral("开始分割文本"));
    // Each listed control must lie wholly inside its parent's rectangle, so none is clipped.
    for (const char* name :
         {"超级列表框2", "编辑框16", "编辑框19", "超级按钮15", "超级列表框8", "编辑框22", "超级按钮2"}) {
        QWidget& control = Control(name);
        EXPECT_TRUE(control.parentWidget()->rect().contains(control.geometry())) << name;
    }
}

TEST_F(TextPiecePagesTest, ExtractsTheFirstOrEveryTextWithStamps) {
    Extract(QStringLiteral("a[1]b[2]c"), QStringLiteral("["), QStringLiteral("]"), false);
    EXPECT_EQ(RowsOf(ExtractionList()), (Rows{{"1", "1"}, {"2", "2"}}));
    EXPECT_EQ(Status(), QStringLiteral("取指定文本-共计返回数组文本：2个。"));

    Extract(QStringLiteral("a[1]b[2]c"), QStringLiteral("["), QStringLiteral("]"), true);
    EXPECT_EQ(RowsOf(ExtractionList()), (Rows{{"1", "1"}}));
    EXPECT_EQ(Status(), QStringLiteral("单个指定文本获取完毕~"));

    // Stamps 【 and 】: single mode on a case mismatch gives just the stamps, and multiple mode
    // trims " 标题 " before stamping it.
    Line("编辑框18").setText(QStringLiteral("【"));
    Line("编辑框19").setText(QStringLiteral("】"));
    Extract(QStringLiteral("<B>标题</b>"), QStringLiteral("<b>"), QStringLiteral("</b>"), true);
    EXPECT_EQ(RowsOf(ExtractionList()), (Rows{{"1", "【】"}}));
    Extract(QStringLiteral("<B> 标题 </b>"), QStringLiteral("<b>"), QStringLiteral("</b>"), false);
    EXPECT_EQ(RowsOf(ExtractionList()), (Rows{{"1", "【标题】"}}));
}

TEST_F(TextPiecePagesTest, EmptySubjectOrKeywordIsRefusedAndTheListKept) {
    Extract(QStringLiteral("a[1]"), QStringLiteral("["), QStringLiteral("]"), true);
    // Back on the extraction page, so a refusal that moves to the subject page can be seen.
    RegexPages().setCurrentIndex(PageSlots::kTextBetween.page);

    Extract(QString(), QStringLiteral("["), QStringLiteral("]"), true);
    EXPECT_EQ(Status(), QStringLiteral("待匹配文本为空,请先添加文本！"));
    // An empty subject sends the user to the subject page, and the earlier row stays in the list.
    EXPECT_EQ(RegexPages().currentIndex(), PageSlots::kRegexSubject.page);
    EXPECT_EQ(RowsOf(ExtractionList()), (Rows{{"1", "1"}}));

    RegexPages().setCurrentIndex(PageSlots::kTextBetween.page);
    Extract(QStringLiteral("a[2]"), QStringLiteral("["), QString(), true);
    EXPECT_EQ(Status(), QStringLiteral("请检查是否已输入前后关键字文本！"));
    EXPECT_EQ(RowsOf(ExtractionList()), (Rows{{"1", "1"}}));
    // A missing keyword puts focus in the front keyword box.
    EXPECT_EQ(QApplication::focusWidget(), &Line("编辑框16"));
}

TEST_F(TextPiecePagesTest, WorkRunsOffTheWindowAndItsRowsReplaceTheListOnce) {
    // Each list starts with one old row, so the rows seen while the worker runs must still be the
    // old ones.
    Extract(QStringLiteral("[old]"), QStringLiteral("["), QStringLiteral("]"), false);
    Split(QStringLiteral("old"), QStringLiteral(","));
    struct Page {
        const char* button;
        ReportList& list;
        QString running;
        QString finished;
        int rows;
        QString row5000;
        std::function<void()> clickAgain;
    };
    QString subject;
    // 5000 cells each followed by a comma: the split yields 5001 pieces, the last one empty, while
    // the extraction finds 5000.
    for (int i = 0; i < 5000; ++i) subject += QStringLiteral("<TD>%1</td>,").arg(i);
    Control<LargeTextEdit>("编辑框_源文本").setPlainText(subject);
    Control<LargeTextEdit>("编辑框22").setPlainText(subject);
    Line("编辑框16").setText(QStringLiteral("<td>"));
    Line("编辑框17").setText(QStringLiteral("</td>"));
    Line("编辑框23").setText(QStringLiteral(","));
    Click("单选框1");
    const Page pages[] = {
        {"超级按钮14", ExtractionList(), QStringLiteral("正在获取指定文本-多个文本~"),
         QStringLiteral("取指定文本-共计返回数组文本：5000个。"), 5000, QStringLiteral("4999"),
         [this] { textBetween->OnExtractClicked(); }},
        {"按钮5", SplitList(), QStringLiteral("正在分割文本~"),
         QStringLiteral("分割文本-返回数组文本：5001个。"), 5001, QStringLiteral("<TD>4999</td>"),
         [this] { textSplit->OnSplitTextClicked(); }},
    };
    for (const Page& page : pages) {
        QSignalSpy reset(&page.list.rows(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&page.list.rows(), &QAbstractItemModel::rowsInserted);
        QSignalSpy extracted(textBetween, &TextBetweenPage::extractionFinished);
        QSignalSpy split(textSplit, &TextSplitPage::splitFinished);
        Click(page.button);
        // Until the worker's result is applied: the running status, the old
        // rows, and the button refusing a second run.
        EXPECT_EQ(Status(), page.running) << page.button;
        EXPECT_EQ(page.list.rows().rowCount(), 1) << page.button;
        EXPECT_FALSE(Control(page.button).isEnabled()) << page.button;
        // Calling the page's slot while a run is going must not start another; only one finish may
        // arrive.
        page.clickAgain();
        ASSERT_TRUE(QTest::qWaitFor([&] { return extracted.count() + split.count() > 0; }, 30000));
        // A short extra wait so that a second, late finish would be counted.
        QTest::qWait(50);
        EXPECT_EQ(extracted.count() + split.count(), 1) << page.button;
        // One reset and one insertion: the new rows replace the list in a single step, not row by
        // row.
        EXPECT_EQ(reset.count(), 1) << page.button;
        EXPECT_EQ(inserted.count(), 1) << page.button;
        EXPECT_EQ(page.list.rows().rowCount(), page.rows) << page.button;
        // Row index 4999 is the 5000th row.
        EXPECT_EQ(page.list.rows().cellText(4999, 1), page.row5000) << page.button;
        EXPECT_EQ(Status(), page.finished) << page.button;
        EXPECT_TRUE(Control(page.button).isEnabled()) << page.button;
    }
}

TEST_F(TextPiecePagesTest, SplitsAtTheSeparator) {
    struct Case {
        const char* text;
        const char* separator;
        Rows rows;
    };
    // An empty piece between two separators is kept, the separator "\\n" means a line break, and
    // an empty text gives no rows and a count of 0.
    const Case cases[] = {
        {"a,b,,c", ",", {{"1", "a"}, {"2", "b"}, {"3", ""}, {"4", "c"}}},
        {"第一行\n第二行", "\\n", {{"1", "第一行"}, {"2", "第二行"}}},
        {",a", ",", {{"1", ""}, {"2", "a"}}},
        {"", ",", {}},
    };
    for (const Case& c : cases) {
        Split(QString::fromUtf8(c.text), QString::fromUtf8(c.separator));
        EXPECT_EQ(RowsOf(SplitList()), c.rows) << c.text;
        EXPECT_EQ(Status(),
                  QStringLiteral("分割文本-返回数组文本：%1个。").arg(static_cast<qsizetype>(c.rows.size())))
            << c.text;
    }
}

TEST_F(TextPiecePagesTest, CopyMenuCopiesTheCurrentRowOfTheListThatOpenedIt) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    EXPECT_EQ(CopyMenu().objectName(), QStringLiteral("取文本"));
    Extract(QStringLiteral("[甲][乙]"), QStringLiteral("["), QStringLiteral("]"), false);
    Split(QStringLiteral("x|y|z"), QStringLiteral("|"));

    RightClickRow(ExtractionList(), 1);
    ASSERT_TRUE(CopyMenu().isVisible());
    EXPECT_EQ(textBetween->copyMenu().item().text(), QStringLiteral("复制选中文本"));
    // The menu is hidden before its item is triggered, so the copy runs without the popup's own
    // event loop.
    CopyMenu().hide();
    textBetween->copyMenu().item().trigger();
    // Row index 1 of the extraction list is the second piece, 乙; row index 2 of the split list is
    // z.
    EXPECT_EQ(clipboard->text(), QStringLiteral("乙"));
    EXPECT_EQ(Status(), QStringLiteral("复制成功！乙"));

    RightClickRow(SplitList(), 2);
    ASSERT_TRUE(CopyMenu().isVisible());
    EXPECT_EQ(textBetween->copyMenu().item().text(), QStringLiteral("复制选中分割文本"));
    CopyMenu().hide();
    textBetween->copyMenu().item().trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("z"));
    EXPECT_EQ(Status(), QStringLiteral("复制成功！z"));

    // Below the last row: no row, no menu.
    Split(QString(), QStringLiteral("|"));
    // After an empty split the list has no rows, so this point hits none and no menu opens.
    QTest::mousePress(SplitList().viewport(), Qt::RightButton, {}, QPoint(20, 100));
    EXPECT_FALSE(CopyMenu().isVisible());
}

TEST_F(TextPiecePagesTest, ExtractionCodeUsesTheLastFetchedAddressAndThePageInputs) {
    // The code takes its address and charset from the last fetch, not from the page.
    webSource->lastWebAddress = "http://example.test/list";
    webSource->replyEncoding = "GBK";
    Extract(QStringLiteral("x"), QStringLiteral("<td>"), QStringLiteral("</td>"), false);
    Click("超级按钮15");
    EXPECT_EQ(codeViewsOpened, 1);
    // rfind with position 0 tests only that the code starts with the procedure header.
    EXPECT_EQ(Code().rfind("过程 取多个指定文本()", 0), 0u);
    EXPECT_NE(Code().find("取网页源码(“http://example.test/list”,“GBK”,5000)"), std::string::npos);
    EXPECT_NE(Code().find("子文本数组 = 取指定文本(返回文本,“<td>”,“</td>”)"), std::string::npos);
    EXPECT_EQ(Status(), QStringLiteral("取指定文本-E4A代码生成完毕！(请点击右上方→复制代码！)"));

    Click("单选框2");
    Click("超级按钮15");
    EXPECT_EQ(Code().rfind("过程 取单个指定文本()", 0), 0u);

    // The desktop-language target writes its own routine.
    Control<QComboBox>("组合框18").setCurrentIndex(1);
    Click("超级按钮15");
    // Three code views after three clicks: every click opened one.
    EXPECT_EQ(codeViewsOpened, 3);
    EXPECT_EQ(Code().rfind(".版本 2\r\n", 0), 0u);
}

// A keyword longer than the toolkit's default box length, pasted as the user
// would, is written into the code whole.
TEST_F(TextPiecePagesTest, ALongPastedKeywordGoesIntoTheCodeWhole) {
    // 70003 'k' characters followed by two Chinese characters, pasted through the clipboard as a
    // user would.
    QString front(70'003, QLatin1Char('k'));
    front += QStringLiteral("前尾");
    QApplication::clipboard()->setText(front);
    Line("编辑框16").clear();
    Line("编辑框16").paste();
    Line("编辑框17").setText(QStringLiteral("</td>"));
    Click("超级按钮15");
    EXPECT_EQ(codeViewsOpened, 1);
    EXPECT_NE(Code().find("(返回文本,“" + front.toStdString() + "”,“</td>”)"), std::string::npos);
}

TEST_F(TextPiecePagesTest, DesktopTargetWritesTheRoutinesWithoutAStatus) {
    Line("编辑框18").setText(QStringLiteral("["));
    Extract(QStringLiteral("<a href=\"x\">"), QStringLiteral("<a href=\""), QStringLiteral("\">"), true);
    const QString status = Status();
    Control<QComboBox>("组合框18").setCurrentIndex(1);
    Click("超级按钮15");
    EXPECT_EQ(codeViewsOpened, 1);
    ExtractionCodeInputs inputs;
    inputs.frontKeyword = Utf8ToLocal("<a href=\"");
    inputs.backKeyword = Utf8ToLocal("\">");
    inputs.stamps = {Utf8ToLocal("["), ""};
    RecordingCodeSink expected;
    // The page's output must equal the template run directly on the same keywords and stamps, with
    // the front stamp "[" and no back stamp.
    GenerateExtractionTemplateSingle(expected, inputs, {});
    EXPECT_EQ(code.AllText(), expected.AllText());
    EXPECT_NE(
        Code().find("中间文本 ＝ \"[\" ＋ 文本_取出中间文本 (源文本, \"<a href=“+#引号, #引号+”>\", , 假)'"),
        std::string::npos);
    // The desktop target leaves the status as the extraction left it.
    EXPECT_EQ(Status(), status);

    Click("单选框1");
    Click("超级按钮15");
    EXPECT_EQ(codeViewsOpened, 2);
    EXPECT_NE(Code().find("\r\n.子程序 Tavrin_取多个中间文本, "), std::string::npos);
    EXPECT_NE(Code().find("局_中间文本, 真, , \"[\", )'"), std::string::npos);

    // The split routine splits where the tester split: at line breaks.
    Split(QStringLiteral("a\nb"), QStringLiteral("\\n"));
    const QString splitStatus = Status();
    Control<QComboBox>("组合框19").setCurrentIndex(1);
    Click("超级按钮2");
    EXPECT_EQ(codeViewsOpened, 3);
    // The separator "\\n" becomes #换行符 in the desktop routine.
    EXPECT_NE(Code().find("\r\n局_分割文本 ＝ 分割文本 (源文本, #换行符, )\r\n"), std::string::npos);
    EXPECT_EQ(Status(), splitStatus);
}

TEST_F(TextPiecePagesTest, SplitCodeNeedsASplitAndTakesTheStamps) {
    Click("超级按钮2");
    // Asking for split code before any split brings one information message, sets the same status
    // and opens no viewer.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("温馨提示:"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("你还未进行分割文本！"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(Status(), QStringLiteral("你还未进行分割文本！"));
    EXPECT_EQ(codeViewsOpened, 0);

    // A text that begins with the separator has been split all the same.
    Line("编辑框18").setText(QStringLiteral("<"));
    // The back stamp is a backslash, which the E4A literal writes doubled.
    Line("编辑框19").setText(QStringLiteral("\\"));
    // The text starts with a line break, giving an empty first piece, and still counts as split.
    Split(QStringLiteral("\na\nb"), QStringLiteral("\\n"));
    Click("超级按钮2");
    EXPECT_EQ(codeViewsOpened, 1);
    EXPECT_NE(Code().find("子文本数组 = 分割文本(待分割文本,“\\n”)"), std::string::npos);
    // In this C++ string "\\\\" is the doubled backslash written in the literal.
    EXPECT_NE(Code().find("        子文本 = “<”& 子文本数组(a) & “\\\\”'"), std::string::npos);
    EXPECT_EQ(Status(), QStringLiteral("分割文本-E4A代码生成完毕！(请点击右上方→复制代码！)"));
}

// A lone line break pasted into a one-line box cannot go into an E4A
// literal: the code is refused with a message, and no viewer opens.
TEST_F(TextPiecePagesTest, LoneLineBreaksAreRefusedBeforeTheViewerOpens) {
    // The front keyword holds a lone LF; later the back stamp gets a lone CR, so each code request
    // is refused.
    Extract(QStringLiteral("x"), QStringLiteral("</div>\n<div>"), QStringLiteral("</p>"), true);
    Click("超级按钮15");
    Split(QStringLiteral("a,b"), QStringLiteral(","));
    Line("编辑框19").setText(QStringLiteral("]\r"));
    Click("超级按钮2");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("温馨提示:"));
    EXPECT_EQ(
        dialogs.messages[0].text,
        QStringLiteral(
            "前关键词里有单独的换行符或回车符，生成的代码写不出它，请改成一对回车换行或删掉后再生成代码！"));
    // The second message names the back stamp as the field with the lone break.
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(QStringLiteral("后戳里有单独的换行符或回车符")));
    EXPECT_EQ(codeViewsOpened, 0);
}

}  // namespace
}  // namespace tvr
