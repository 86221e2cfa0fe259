// The subject tools as the user drives them: a real fetch from a loopback
// server, real files, the real settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/RestoredSettings.h"
#include "app/SettingsRestore.h"
#include "services/AppSettings.h"
#include "services/AtomicFile.h"
#include "services/HttpClient.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/SignalWait.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/SuperButton.h"
#include "workbench/WorkbenchPageFixture.h"

namespace tvr {
namespace {

using testing_support::LoopbackServer;

// Controls are reached by their object names through the workbench fixture. Dialogs are answered
// in advance by queuing answers on `dialogs` before the click that asks them.
class SubjectToolsPageTest : public testing::Test, protected WorkbenchPageFixture {
  protected:
    LargeTextEdit& SubjectBox() { return Control<LargeTextEdit>("编辑框_源文本"); }
    QLabel& TitleLabel() { return Control<QLabel>("标签_网站标题"); }
    QLineEdit& SearchBox() { return Control<QLineEdit>("被寻找文本"); }
    // Presses a named button with the left mouse button, as a user would.
    void Click(const char* name) { QTest::mouseClick(&Control<QAbstractButton>(name), Qt::LeftButton); }

    // Answers the address box and the decoding question, clicks 网络URL and
    // waits for the fetch.
    bool FetchAs(const QString& address, bool okForUtf8) {
        // The address dialog takes the first queued answer and the decoding question the second,
        // where OK means UTF-8 and Cancel means GBK.
        dialogs.textAnswers.push_back(address);
        dialogs.okCancelAnswers.push_back(okForUtf8);
        // The spy must exist before the click, or a signal sent during it would be missed.
        QSignalSpy finished(subjectTools, &SubjectToolsPage::fetchFinished);
        Click("超级按钮8");
        EXPECT_TRUE(WaitForSignals(finished));
        // The first argument of the first fetchFinished signal tells whether the fetch succeeded.
        // No signal at all counts as failure.
        return !finished.isEmpty() && finished.first().first().toBool();
    }
    // Answers the open dialog with `file`, clicks 本地文件 and waits for the load.
    bool Load(const std::filesystem::path& file) {
        dialogs.pathAnswers.push_back(file);
        QSignalSpy loaded(subjectTools, &SubjectToolsPage::fileLoaded);
        Click("超级按钮6");
        EXPECT_TRUE(WaitForSignals(loaded));
        // The first argument of fileLoaded tells whether the file was read.
        return !loaded.isEmpty() && loaded.first().first().toBool();
    }
    Text Saved(SettingKey key) { return settings->Read(key); }
    void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
        // Writes in binary so that line ends and zero bytes reach the file unchanged.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(SubjectToolsPageTest, ControlsSitOnTheSubjectPage) {
    QWidget* page = RegexPages().widget(PageSlots::kRegexSubject.page);
    for (const char* name :
         {"标签33", "被寻找文本", "按钮1", "超级按钮6", "超级按钮8", "标签_网站标题", "编辑框_源文本"}) {
        QWidget& control = Control(name);
        // Each control sits in a container whose parent is the subject page, and it must lie
        // wholly inside that container.
        EXPECT_EQ(control.parentWidget()->parentWidget(), page) << name;
        EXPECT_TRUE(control.parentWidget()->rect().contains(control.geometry())) << name;
    }
    EXPECT_EQ(Control<QLabel>("标签33").text(), QStringLiteral("关键字："));
    EXPECT_EQ(Control<QPushButton>("按钮1").text(), QStringLiteral("查找"));
    EXPECT_EQ(Control<SuperButton>("超级按钮6").text(), QStringLiteral("本地文件"));
    EXPECT_EQ(Control<SuperButton>("超级按钮8").text(), QStringLiteral("网络URL"));
    // Plain text format, so a title holding tags such as <b> shows those letters instead of
    // rendering them.
    EXPECT_EQ(TitleLabel().textFormat(), Qt::PlainText);
}

TEST_F(SubjectToolsPageTest, FetchesPagesAndKeepsTheSubjectWhenAFetchFails) {
    LoopbackServer server;
    server.routes().Get("/utf8", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title><b>中文</b>标题</title>\r\n第二行", "text/html; charset=utf-8");
    });
    server.routes().Get("/gbk", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(L("<title>简体</title>内容"), "text/html; charset=gbk");
    });
    server.routes().Get("/untitled", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<p>no title</p>", "text/html");
    });
    server.routes().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd", 302);
    });
    server.Start();
    int closedPort = 0;
    {
        LoopbackServer gone;
        gone.Start();
        closedPort = gone.port();
    }
    const QString closed = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort);
    auto url = [&server](const char* path) { return QString::fromStdString(server.Url(path)); };

    struct Case {
        const char* name;
        QString address;
        bool ok;
        bool succeeded;
        QString subject;
        QString title;
        QString status;
    };
    const QString fetched = QStringLiteral("源码获取完毕！");
    // The server sends \r\n, but the box shows \n.
    const QString utf8Page = QStringLiteral("<title><b>中文</b>标题</title>\n第二行");
    const QString gbkPage = QStringLiteral("<title>简体</title>内容");
    // Order matters: each failing case expects the subject, title, address and decoding of the
    // last successful fetch to remain.
    const Case cases[] = {
        {"no title", url("/untitled"), true, true, QStringLiteral("<p>no title</p>"), QString(), fetched},
        {"UTF-8 with OK", url("/utf8"), true, true, utf8Page, QStringLiteral("<b>中文</b>标题"), fetched},
        {"closed port", closed, true, false, utf8Page, QStringLiteral("<b>中文</b>标题"),
         QStringFromText(HttpFailureText(HttpFailure::ConnectFailed))},
        {"GBK with Cancel", url("/gbk"), false, true, gbkPage, QStringLiteral("简体"), fetched},
        {"redirect to a file", url("/to-file"), false, false, gbkPage, QStringLiteral("简体"),
         QStringFromText(HttpFailureText(HttpFailure::RedirectNotAllowed))},
    };
    // `offered` trails by one case, because each address dialog must open with the address typed
    // in the case before. It is empty for the first case.
    QString offered;
    Text shownAddress;  // of the page the subject box shows
    Text shownEncoding;
    for (const Case& c : cases) {
        EXPECT_EQ(FetchAs(c.address, c.ok), c.succeeded) << c.name;
        EXPECT_EQ(SubjectBox().toPlainText(), c.subject) << c.name;
        EXPECT_EQ(TitleLabel().text(), c.title) << c.name;
        EXPECT_EQ(Status(), c.status) << c.name;
        // The address box offered the address typed last, also a failed one
        // for correcting.
        EXPECT_EQ(dialogs.textInitialTexts.back(), offered) << c.name;
        offered = c.address;
        // Address and decoding, kept and given to the code generators, are
        // those of the page shown: a failed fetch changes neither.
        if (c.succeeded) {
            shownAddress = TextFromQString(c.address);
            // An OK answer means UTF-8 and Cancel means GBK.
            shownEncoding = c.ok ? "UTF-8" : "GBK";
        }
        EXPECT_EQ(Saved(SettingKey::WebAddress), shownAddress) << c.name;
        EXPECT_EQ(Saved(SettingKey::ReplyEncoding), shownEncoding) << c.name;
        EXPECT_EQ(webSource->lastWebAddress, shownAddress) << c.name;
        EXPECT_EQ(webSource->replyEncoding, shownEncoding) << c.name;
    }
    // Another page offering an address takes the place of the failed one.
    webSource->offeredAddress = "http://example.test/offered";
    // The dialog is cancelled, so no fetch starts, and questions[0] and [1] are still those of the
    // first case.
    dialogs.textAnswers.push_back(std::nullopt);
    Click("超级按钮8");
    EXPECT_EQ(dialogs.textInitialTexts.back(), QStringLiteral("http://example.test/offered"));
    ASSERT_GE(dialogs.questions.size(), 2u);
    EXPECT_EQ(dialogs.questions[0].title, QStringLiteral("网络url"));
    EXPECT_EQ(dialogs.questions[0].text, QStringLiteral("请输入网址url"));
    EXPECT_EQ(dialogs.questions[1].title, QStringLiteral("解码提示:"));
    EXPECT_EQ(dialogs.questions[1].text, QStringLiteral("是否进行UTF-8解码?\r\n确认：UTF-8\r\n取消：GBK"));
    // No message box appeared over the whole run: failed fetches show only in the status.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SubjectToolsPageTest, CancelledOrEmptyAddressFetchesNothing) {
    // Starting from another page shows that clicking 网络URL switches to the subject page even when
    // the dialog is then cancelled.
    RegexPages().setCurrentIndex(0);
    SubjectBox().setPlainText(QStringLiteral("kept"));
    dialogs.textAnswers.push_back(std::nullopt);
    Click("超级按钮8");
    EXPECT_EQ(RegexPages().currentIndex(), PageSlots::kRegexSubject.page);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.messages.empty());

    // An empty address is refused with an error box before the decoding question, so only the
    // address dialog adds to the question count.
    dialogs.textAnswers.push_back(QString());
    Click("超级按钮8");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("系统提示:"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("未输入网络URL地址！"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.questions.size(), 2u);  // no decoding question
    EXPECT_FALSE(subjectTools->isFetching());
    EXPECT_EQ(SubjectBox().toPlainText(), QStringLiteral("kept"));
    // Nothing is saved, since no fetch ran.
    EXPECT_EQ(Saved(SettingKey::WebAddress), "");
}

TEST_F(SubjectToolsPageTest, AddressIsStoredExactlyAsTyped) {
    LoopbackServer server;
    server.routes().Get(
        "/a b", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    server.Start();
    // Escapes stay escaped and the fragment, which is not sent, stays.
    const QString typed = QString::fromStdString(server.Url("/a%20b?q=%41#top"));
    ASSERT_TRUE(FetchAs(typed, true));
    EXPECT_EQ(Saved(SettingKey::WebAddress), TextFromQString(typed));
    EXPECT_EQ(webSource->lastWebAddress, TextFromQString(typed));
}

TEST_F(SubjectToolsPageTest, RestoredAddressAndDecodingAreOffered) {
    RestoredSettings restored;
    // Settings text in the local encoding. Applying it must set both the web source's address and
    // its decoding.
    restored.settings = SettingsSnapshot(L("[配置]\r\n网址=http://example.test/页\r\n编码类型=GBK\r\n"));
    session->settingsRestore().Apply(restored);
    EXPECT_EQ(webSource->lastWebAddress, L("http://example.test/页"));
    EXPECT_EQ(webSource->replyEncoding, "GBK");
    dialogs.textAnswers.push_back(std::nullopt);
    Click("超级按钮8");
    // The restored address becomes the starting text of the address dialog.
    EXPECT_EQ(dialogs.textInitialTexts.back(), QStringLiteral("http://example.test/页"));

    // Restoring empty settings brings the decoding back to UTF-8.
    session->settingsRestore().Apply(RestoredSettings{});
    EXPECT_EQ(webSource->replyEncoding, "UTF-8");
}

TEST_F(SubjectToolsPageTest, LocalFileIsReadAsUtf8OrLocalText) {
    const std::filesystem::path file = folder / "page.txt";
    // A file of this system (UTF-8) and one from Windows (the local code page).
    for (const std::string& bytes : {std::string("第一行\n第二行"), L("第一行\r\n第二行")}) {
        WriteFile(file, bytes);
        EXPECT_TRUE(Load(file));
        EXPECT_EQ(SubjectBox().toPlainText(), QStringLiteral("第一行\n第二行"));
        EXPECT_EQ(Status(), QStringLiteral("本地文件载入完毕！"));
    }
    // Two loads mean two open dialogs, and the filter offers *.txt.
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_TRUE(dialogs.fileRequests[0].filter.contains(QStringLiteral("*.txt")));

    // Cancelled: nothing changes.
    Click("超级按钮6");
    EXPECT_EQ(SubjectBox().toPlainText(), QStringLiteral("第一行\n第二行"));

    // A zero byte ends the text, and the status says so.
    WriteFile(file, std::string("front\0back", 10));
    EXPECT_TRUE(Load(file));
    // Only the bytes before the zero byte are shown.
    EXPECT_EQ(SubjectBox().toPlainText(), QStringLiteral("front"));
    EXPECT_TRUE(Status().contains(QStringLiteral("零字节")));

    // A file that cannot be read leaves the box alone.
    EXPECT_FALSE(Load(folder / "missing.txt"));
    EXPECT_EQ(SubjectBox().toPlainText(), QStringLiteral("front"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
}

// A file larger than the program holds is refused unread with its size named,
// and the box keeps its text. (One at the bound is read: the core's test.)
TEST_F(SubjectToolsPageTest, LocalFileLargerThanTheProgramHoldsIsRefusedAndTheBoxKept) {
    const struct {
        const char* name;
        std::uint64_t size;
        const char* refusal;
    } cases[] = {
        {"100 GB", std::uint64_t{100} << 30, "文件太大,无法载入！（100 GB,最多能载入256 MB）"},
        {"one byte over", kMostFileBytes + 1, "文件太大,无法载入！（268435457字节,最多能载入268435456字节）"},
        {"small", 4, nullptr},
    };
    const std::filesystem::path file = folder / "large.log";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from known box text and no messages, so a refusal can be seen to leave
        // the box alone.
        SubjectBox().setPlainText(QStringLiteral("kept"));
        dialogs.messages.clear();
        WriteFile(file, "head");
        // truncate sets the size directly, so no 100 GB is ever written. The size 4 equals the
        // length of "head", which leaves that text as it is.
        ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(c.size)), 0);
        EXPECT_EQ(Load(file), c.refusal == nullptr);
        if (c.refusal) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text,
                      QString::fromUtf8(c.refusal) + QStringLiteral("\r\n") + QStringFromPath(file));
            EXPECT_EQ(SubjectBox().toPlainText(), QStringLiteral("kept"));
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(SubjectBox().toPlainText(), QStringLiteral("head"));
        }
    }
}

TEST_F(SubjectToolsPageTest, FindMovesFromHitToHitAndStartsAgainWhenTheKeywordBoxIsEntered) {
    RegexPages().setCurrentIndex(PageSlots::kRegexSubject.page);
    // The find ignores letter case: "AB" at 0 is the first hit. 中 takes one position, so the next
    // "ab" is at 3, and after the \n at 5 the last hit is at 6.
    SubjectBox().setPlainText(QStringLiteral("AB中ab\nab"));
    SearchBox().setText(QStringLiteral("ab"));
    auto selection = [this] {
        const LargeTextEdit& box = SubjectBox();
        return std::pair(static_cast<int>(box.selectionStart()),
                         static_cast<int>(box.selectionEnd() - box.selectionStart()));
    };
    // Clicking into the keyword box resets the search, and the status says so.
    QTest::mouseClick(&SearchBox(), Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("已重置寻找位置。"));

    struct Step {
        QString status;
        std::pair<int, int> selection;
    };
    // After the last hit, a miss keeps the previous selection.
    const Step steps[] = {
        {QStringLiteral("在位置0找到第1个ab"), {0, 2}},  // a hit at the very start
        {QStringLiteral("在位置3找到第2个ab"), {3, 2}},
        {QStringLiteral("在位置6找到第3个ab"), {6, 2}},
        {QStringLiteral("未找到ab。"), {6, 2}},
    };
    for (const Step& step : steps) {
        Click("按钮1");
        EXPECT_EQ(Status(), step.status);
        EXPECT_EQ(selection(), step.selection) << step.status.toStdString();
        // The keyword box's cursor stays at 2, the end of "ab", across every find.
        EXPECT_EQ(SearchBox().cursorPosition(), 2);
    }
    EXPECT_EQ(subjectTools->findHitCount(), 3);

    // Entering the keyword box again clears the hit count and the selection, so the next find
    // begins at 0 again.
    QTest::mouseClick(&SearchBox(), Qt::LeftButton);
    EXPECT_EQ(subjectTools->findHitCount(), 0);
    EXPECT_EQ(selection(), std::pair(0, 0));
    Click("按钮1");
    EXPECT_EQ(Status(), QStringLiteral("在位置0找到第1个ab"));
}

TEST_F(SubjectToolsPageTest, OneFetchAtATimeAndClosingStopsIt) {
    LoopbackServer server;
    // The reply is held for three seconds, so the fetch is still running for every check below.
    server.routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        res.set_content("late", "text/plain");
    });
    server.Start();
    // Returns true when a fetch starts and false when one is already running.
    ASSERT_TRUE(subjectTools->FetchPageSource(server.Url("/slow"), false));
    EXPECT_EQ(Status(), QStringLiteral("正在获取网页源码"));
    EXPECT_FALSE(Control<SuperButton>("超级按钮8").isEnabled());
    EXPECT_FALSE(Control<SuperButton>("超级按钮6").isEnabled());  // one worker for fetches and files
    EXPECT_FALSE(subjectTools->FetchPageSource(server.Url("/slow"), true));
    // Asking while a fetch is running opens no dialog at all.
    subjectTools->AskAndFetchPageSource();
    EXPECT_TRUE(dialogs.questions.empty());
    session.reset();  // must neither wait for the reply nor touch freed controls
}

}  // namespace
}  // namespace tvr
