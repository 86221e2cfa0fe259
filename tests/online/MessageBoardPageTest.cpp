// The message list of 感谢名单 and the feedback form as the user meets them:
// a whole session whose online.ini names a loopback board.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <semaphore>
#include <thread>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "app/SettingsRestore.h"
#include "json/JsonDocument.h"
#include "json/JsonStatus.h"
#include "online/FeedbackForm.h"
#include "online/MessageBoardPage.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AppPaths.h"
#include "services/LocalCharset.h"
#include "support/FindControl.h"
#include "support/LoopbackServer.h"
#include "support/RawHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Typed through an input method, as Chinese text is.
void Type(QWidget& box, const QString& text) {
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(&box, &typed);
}

std::string BoardMessage(std::string_view title, std::string_view time, std::string_view text) {
    return R"(<\\/div>\\n<div class='msgTime' title=')" + std::string(title) + "'>" + std::string(time) +
           R"(<\\/div>\\n<\\/div>\\n<div  class='msgContent'>\\n<div class='userMsg'>)" + std::string(text) +
           R"(<\\/div>)";
}

class MessageBoardPageTest : public testing::Test {
  protected:
    LoopbackServer board{LoopbackServer::Kind::Https};
    std::mutex mutex;
    std::map<int, std::string> pages;  // board page -> reply (UTF-8); others answer 500
    std::string postReply = "{\"success\":true,\"msg\":\"autoOpenComm\"}";
    std::vector<std::string> posts;  // the decoded msgBdData of each feedback post
    int moduleRequests = 0;
    // Feedback posts wait, when asked to, for the test to let each through.
    std::atomic<bool> postsWait{false};
    std::atomic<int> postsAsked{0};
    std::counting_semaphore<64> postGate{0};
    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    MessageBoardPage* page = nullptr;
    QDialog* feedbackDialog = nullptr;
    QTabWidget* feedbackTabs = nullptr;
    std::unique_ptr<ProgramSession> session;

    MessageBoardPageTest() {
        board.routes().Post(
            "/ajax/ajaxLoadModuleDom_h.jsp", [this](const httplib::Request& req, httplib::Response& res) {
                const std::string options = req.get_param_value("ajaxOptionInfo");
                const int number = std::atoi(options.c_str() + options.find("m15pageno=") + 10);
                std::lock_guard lock(mutex);
                ++moduleRequests;
                if (auto reply = pages.find(number); reply != pages.end())
                    res.set_content(reply->second, "application/json");
                else
                    res.status = 500;
            });
        board.routes().Post("/ajax/msgBoard_h.jsp",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                ++postsAsked;
                                if (postsWait) postGate.acquire();
                                std::lock_guard lock(mutex);
                                posts.push_back(req.get_param_value("msgBdData"));
                                res.set_content(postReply, "application/json");
                            });
        board.Start();
    }

    ~MessageBoardPageTest() override {
        postsWait = false;
        postGate.release(8);
    }

    // `boardPort`: where the board is (0: the loopback board; -1: none set).
    void StartSession(int boardPort = 0, std::chrono::milliseconds actionLimit = kOnlineActionLimit) {
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        const int port = boardPort == 0 ? board.port() : boardPort;
        std::ofstream(paths.onlineSettingsFile())
            << "[online]\nboardHost=" << (port > 0 ? "127.0.0.1:" + std::to_string(port) : "") << "\n";
        HttpClientOptions options;
        options.caFile = testing_support::SharedTestCertificates().caFile;
        session = std::make_unique<ProgramSession>(
            paths, desktop, dialogs, [this, options, actionLimit](PageHost& host) {
                // A dialog with two pages stands in for the program's multi-page dialog.
                feedbackDialog = new QDialog(&host.window());
                auto* tabs = feedbackTabs = new QTabWidget(feedbackDialog);
                auto* tab = new QWidget;
                tabs->addTab(tab, U("提交留言"));
                tabs->addTab(new QWidget, U("保存"));
                FeedbackForm& feedback = FeedbackForm::Install(
                    host, *tab,
                    [dialog = feedbackDialog, tabs, tab](const QString& title) {
                        dialog->setWindowTitle(title);
                        tabs->setCurrentWidget(tab);
                        dialog->show();
                    },
                    options);
                page = &MessageBoardPage::Install(host, options, actionLimit);
                page->SetFeedbackOpener([&feedback] { feedback.Open(); });
            });
        // The settings restore writes the status bar too, and the start-up's
        // loaders may read the board: the tests begin once all of them are done.
        QSignalSpy restored(&session->settingsRestore(), &SettingsRestore::settingsRestored);
        session->Start();
        ASSERT_TRUE(restored.count() > 0 || restored.wait(30000));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return session->loaderThreads().AllEnded() && !session->workerLock().IsHeld(); },
            20000));
        QTest::qWait(100);
    }

    MainWindow& window() { return session->window(); }
    ReportList& list() { return *FindControl<ReportList>(window(), "超级列表框6"); }
    SuperButton& refresh() { return *FindControl<SuperButton>(window(), "超级按钮61"); }
    template <typename T>
    T& Feedback(const char* name) {
        return *FindControl<T>(*feedbackDialog, name);
    }
    std::vector<QStringList> Rows() {
        std::vector<QStringList> rows;
        for (int r = 0; r < list().rows().rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c) cells << list().rows().cellText(r, c);
            rows.push_back(cells);
        }
        return rows;
    }
    std::vector<std::string> Posts() {
        std::lock_guard lock(mutex);
        return posts;
    }
    int ModuleRequests() {
        std::lock_guard lock(mutex);
        return moduleRequests;
    }
    void SetPostReply(std::string reply) {
        std::lock_guard lock(mutex);
        postReply = std::move(reply);
    }
    // A bound, not a timing: under the sanitizers and parallel tests the
    // loopback exchanges of a start-up can take many seconds.
    bool WaitFor(std::function<bool()> done) { return QTest::qWaitFor(std::move(done), 60000); }
    // The button reads "刷新" again once no read runs.
    bool RefreshEnded() { return refresh().isEnabled() && refresh().text() == U("刷新"); }
    bool RefreshAndWait() {
        const int before = ModuleRequests();
        QTest::mouseClick(&refresh(), Qt::LeftButton);
        return WaitFor([&] { return ModuleRequests() == before + 5 && RefreshEnded(); });
    }
    QString Status() { return window().statusBar().partText(1); }
};

TEST_F(MessageBoardPageTest, RefreshReplacesTheListAndAFailedOneKeepsIt) {
    pages[1] = BoardMessage("有偿问答@abc 2019-1-2 10:00", "01-02", "第一行<br/>第二行");
    pages[2] = BoardMessage("建议 2020-5-6", "05-06", "<b>不是粗体</b>");
    StartSession();
    EXPECT_EQ(list().rows().columnTitle(4), U("问题内容"));

    // The running read shows its status, and the button stops it meanwhile.
    QStringList statuses;
    QObject::connect(&window().statusBar(), &StatusBar::partTextChanged, &window(),
                     [&statuses](int part, const QString& text) {
                         if (part == 1) statuses.append(text);
                     });
    const int before = ModuleRequests();
    QTest::mouseClick(&refresh(), Qt::LeftButton);
    EXPECT_EQ(refresh().text(), U("停止"));
    EXPECT_TRUE(refresh().isEnabled());
    ASSERT_TRUE(WaitFor([&] { return ModuleRequests() == before + 5 && RefreshEnded(); }));
    // Pages 3 to 5 answer 500: what was read is shown, and the rest named, not called done.
    EXPECT_EQ(statuses, (QStringList{U("正在读取留言..."),
                                     U("留言只读取了2页（共5页）：服务器拒绝了请求（HTTP 500）")}));
    EXPECT_EQ(Rows(), (std::vector<QStringList>{
                          {U("1"), U("有偿问答"), U("abc"), U("01-02"), U("第一行\r\n第二行")},
                          {U("2"), U(""), U(""), U("05-06"), U("<b>不是粗体</b>")},
                      }));

    // The details of the current row.
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮38"), Qt::LeftButton);
    ASSERT_TRUE(list().isVisible());
    const QRect firstRow = list().visualRect(list().model()->index(0, 1));
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, firstRow.center());
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, firstRow.center());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, U("温馨提示:"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.messages[0].text,
              U("所在行：1\r\n问题类型：有偿问答\r\n留言者：abc\r\n时间：01-02\r\n内容：第一行\r\n第二行"));

    // A new read replaces the rows instead of adding to them.
    {
        std::lock_guard lock(mutex);
        pages.erase(2);
    }
    ASSERT_TRUE(RefreshAndWait());
    ASSERT_EQ(Rows().size(), 1u);

    // Nothing read: the rows stay and the status bar says so.
    {
        std::lock_guard lock(mutex);
        pages.clear();
    }
    ASSERT_TRUE(RefreshAndWait());
    ASSERT_TRUE(WaitFor([&] { return Status() == U("留言读取失败：服务器拒绝了请求（HTTP 500）"); }));
    EXPECT_EQ(Rows().size(), 1u);
}

// A board that never answers: the refresh ends at its bound, and the button
// stops it before that; the window goes on answering meanwhile.
TEST_F(MessageBoardPageTest, AStalledBoardEndsAtTheBoundOrAtTheStop) {
    testing_support::RawHttpServer stalled([](const testing_support::RawRequest&) {
        testing_support::RawReply reply;
        reply.stall = true;
        return reply;
    });
    StartSession(stalled.port(), std::chrono::seconds(1));

    QTest::mouseClick(&refresh(), Qt::LeftButton);
    EXPECT_EQ(refresh().text(), U("停止"));
    ASSERT_TRUE(WaitFor([&] { return RefreshEnded(); }));
    EXPECT_EQ(Status(), U("留言读取失败：超过1秒仍未完成,已停止"));
    // One page was asked for; the others were not sent after the bound.
    EXPECT_EQ(stalled.ConnectionCount(), 1);

    QTest::mouseClick(&refresh(), Qt::LeftButton);
    ASSERT_EQ(refresh().text(), U("停止"));
    QTest::keyClick(&refresh(), Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return RefreshEnded(); }));
    EXPECT_EQ(Status(), U("留言读取失败：已停止"));
}

// Once the read's closing text shows, the button offers no stop that would
// stop nothing: pressed then, it would leave "正在停止读取留言..." for good.
TEST_F(MessageBoardPageTest, TheClosingTextComesWithTheEndOfTheStop) {
    pages[1] = BoardMessage("建议 2020-5-6", "05-06", "x");
    for (int number = 2; number <= 5; ++number) pages[number] = pages[1];
    StartSession();
    QString buttonAtTheEnd;
    QObject::connect(&window().statusBar(), &StatusBar::partTextChanged, &window(),
                     [&](int part, const QString& text) {
                         if (part != 1 || text != U("留言读取完毕！") || !buttonAtTheEnd.isEmpty()) return;
                         buttonAtTheEnd = refresh().text();
                         if (buttonAtTheEnd == U("停止")) QTest::mouseClick(&refresh(), Qt::LeftButton);
                     });
    QTest::mouseClick(&refresh(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !buttonAtTheEnd.isEmpty() && RefreshEnded(); }));
    EXPECT_EQ(buttonAtTheEnd, U("刷新"));
    EXPECT_EQ(Status(), U("留言读取完毕！"));
    EXPECT_EQ(list().rows().rowCount(), 5);
}

// A double click on the button acts once: its second press neither stops the
// read the first one started nor starts again the read it stopped.
TEST_F(MessageBoardPageTest, ADoubleClickOnTheRefreshButtonActsOnce) {
    testing_support::RawHttpServer stalled([](const testing_support::RawRequest&) {
        testing_support::RawReply reply;
        reply.stall = true;
        return reply;
    });
    StartSession(stalled.port());
    auto secondPress = [&] {
        QTest::mouseDClick(&refresh(), Qt::LeftButton);
        QTest::mouseRelease(&refresh(), Qt::LeftButton);
    };

    QTest::mouseClick(&refresh(), Qt::LeftButton);
    secondPress();
    EXPECT_EQ(refresh().text(), U("停止"));
    EXPECT_EQ(Status(), U("正在读取留言..."));

    QTest::mouseClick(&refresh(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return RefreshEnded(); }));
    secondPress();
    EXPECT_EQ(refresh().text(), U("刷新"));
    EXPECT_EQ(Status(), U("留言读取失败：已停止"));
}

// Driven by the keyboard, the button keeps the focus through its read, so
// the next key press stops or starts again.
TEST_F(MessageBoardPageTest, TheRefreshButtonKeepsTheKeyboardFocus) {
    pages[1] = BoardMessage("建议 2020-5-6", "05-06", "x");
    StartSession();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮38"), Qt::LeftButton);
    refresh().setFocus();
    ASSERT_TRUE(refresh().hasFocus());
    const int before = ModuleRequests();
    QTest::keyClick(&refresh(), Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return ModuleRequests() == before + 5 && RefreshEnded(); }));
    EXPECT_TRUE(refresh().hasFocus());
    EXPECT_EQ(Status(), U("留言只读取了1页（共5页）：服务器拒绝了请求（HTTP 500）"));
}

// The start-up's read of a board that never answers is no longer a wait of
// five stalled pages with the button disabled: the button stops it.
TEST_F(MessageBoardPageTest, TheButtonStopsTheStartUpRead) {
    testing_support::RawHttpServer stalled([](const testing_support::RawRequest&) {
        testing_support::RawReply reply;
        reply.stall = true;
        return reply;
    });
    StartSession(stalled.port());
    // The start-up's loaders write background texts.
    std::jthread startUp([this](std::stop_token stop) {
        const StatusBar::BackgroundScope background;
        page->RefreshMessageBoard(stop);
    });
    ASSERT_TRUE(WaitFor([&] { return stalled.ConnectionCount() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return refresh().isEnabled() && refresh().text() == U("停止"); }));
    EXPECT_EQ(Status(), U("正在读取留言..."));
    QTest::mouseClick(&refresh(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return RefreshEnded(); }));
    EXPECT_EQ(Status(), U("留言读取失败：已停止"));
}

TEST_F(MessageBoardPageTest, TheStartUpWorkCanReadTheBoardFromItsOwnThread) {
    pages[3] = BoardMessage("画图@甲 2021-1-1", "t", "x");
    StartSession();
    std::thread([this] { page->RefreshMessageBoard({}); }).join();
    ASSERT_TRUE(WaitFor([&] { return list().rows().rowCount() == 1 && RefreshEnded(); }));
    EXPECT_EQ(list().rows().cellText(0, 2), U("甲"));
}

TEST_F(MessageBoardPageTest, FeedbackIsRefusedEmptyPostedOtherwiseAndClosesOnSuccess) {
    StartSession();
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮59"), Qt::LeftButton);
    ASSERT_TRUE(feedbackDialog->isVisible());
    EXPECT_EQ(feedbackDialog->windowTitle(), U("在线留言"));
    auto& type = Feedback<QComboBox>("组合框1");
    auto& message = Feedback<LargeTextEdit>("编辑框_留言内容");
    auto& contact = Feedback<QLineEdit>("编辑框_联系方式");
    auto& submit = Feedback<QPushButton>("按钮4");
    EXPECT_EQ(type.count(), 22);
    EXPECT_EQ(type.currentText(), U("最新资讯"));

    // Both boxes empty: refused, nothing sent.
    QTest::mouseClick(&submit, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, U("系统提示:"));
    EXPECT_EQ(dialogs.messages[0].text, U("有未输入的内容！"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);

    // A failed post keeps the dialog and the texts.
    SetPostReply("{\"success\":false}");
    type.setCurrentIndex(type.findText(U("POST调试")));
    Type(message, U("引号\"和\\反斜杠"));
    QTest::keyClick(&message, Qt::Key_Return);
    Type(message, U("第二行"));
    QTest::mouseClick(&submit, Qt::LeftButton);
    EXPECT_FALSE(submit.isEnabled());
    EXPECT_EQ(submit.text(), U("正在提交..."));
    ASSERT_TRUE(WaitFor([&] { return dialogs.messages.size() == 2u && submit.isEnabled(); }));
    EXPECT_EQ(submit.text(), U("提交留言"));
    EXPECT_EQ(Status(), U("留言提交失败：留言板没有收下这条留言"));
    EXPECT_EQ(dialogs.messages[1].text, U("提交失败！\r\n原因：留言板没有收下这条留言"));
    EXPECT_TRUE(feedbackDialog->isVisible());
    EXPECT_EQ(message.toPlainText(), U("引号\"和\\反斜杠\n第二行"));

    // Only the message given: posted as valid JSON, then the dialog closes.
    SetPostReply("<script>autoOpenComm()</script>");
    QTest::mouseClick(&submit, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return dialogs.messages.size() == 3u; }));
    EXPECT_EQ(dialogs.messages[2].icon, MessageIcon::Information);
    EXPECT_TRUE(dialogs.messages[2].text.startsWith(U("提出成功！\r\n")));
    EXPECT_FALSE(feedbackDialog->isVisible());
    const std::vector<std::string> sent = Posts();
    ASSERT_EQ(sent.size(), 2u);
    JsonDocument data;
    ASSERT_EQ(data.ParseText(Utf8ToLocal(sent[1]), true), JsonStatus::kOk) << sent[1];
    EXPECT_EQ(data.GetValue({"reqName"}, nullptr, true), Utf8ToLocal("POST调试@"));
    EXPECT_EQ(data.GetValue({"reqContent"}, nullptr, true), Utf8ToLocal("引号\"和\\反斜杠\r\n第二行"));

    // Opened again, the form is empty.
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮59"), Qt::LeftButton);
    EXPECT_TRUE(message.toPlainText().isEmpty());
    EXPECT_TRUE(contact.text().isEmpty());
    EXPECT_EQ(type.currentIndex(), 0);
}

// The dialog closed, or turned to another page, while a message is posted:
// opened again, the form still holds that message and takes no typing until
// the post ends; a success leaves a dialog that no longer shows the form as
// it is, and a failure brings the form back with the message.
TEST_F(MessageBoardPageTest, APostOutlivesItsDialogBeingClosed) {
    postsWait = true;
    StartSession();
    auto& message = Feedback<LargeTextEdit>("编辑框_留言内容");
    auto& contact = Feedback<QLineEdit>("编辑框_联系方式");
    auto& submit = Feedback<QPushButton>("按钮4");
    auto openForm = [&] {
        QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮59"), Qt::LeftButton);
    };

    openForm();
    Type(message, U("第一条"));
    QTest::mouseClick(&submit, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return postsAsked == 1; }));
    feedbackDialog->close();
    openForm();
    EXPECT_EQ(message.toPlainText(), U("第一条"));
    Type(message, U("第二条"));
    QTest::keyClicks(&contact, QStringLiteral("qq"));
    EXPECT_EQ(message.toPlainText(), U("第一条"));
    EXPECT_EQ(contact.text(), QString());
    feedbackTabs->setCurrentIndex(1);
    postGate.release();
    ASSERT_TRUE(WaitFor([&] { return dialogs.messages.size() == 1u; }));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(U("提出成功！")));
    EXPECT_TRUE(feedbackDialog->isVisible());
    EXPECT_EQ(feedbackTabs->currentIndex(), 1);

    // Failed while the dialog was closed: the form comes back as it was.
    SetPostReply("{\"success\":false}");
    openForm();
    EXPECT_TRUE(message.toPlainText().isEmpty());
    Type(message, U("第三条"));
    QTest::mouseClick(&submit, Qt::LeftButton);
    feedbackDialog->close();
    postGate.release();
    ASSERT_TRUE(WaitFor([&] { return dialogs.messages.size() == 2u; }));
    EXPECT_EQ(dialogs.messages[1].text, U("提交失败！\r\n原因：留言板没有收下这条留言"));
    EXPECT_TRUE(feedbackDialog->isVisible());
    EXPECT_EQ(feedbackTabs->currentIndex(), 0);
    EXPECT_EQ(message.toPlainText(), U("第三条"));
    Type(message, U("，补充"));
    EXPECT_EQ(message.toPlainText(), U("第三条，补充"));
}

// Without a board the buttons say so at once, blaming no network; the form
// does not open to take a message it could not post, and a form opened all
// the same keeps what was typed.
TEST_F(MessageBoardPageTest, WithoutABoardNothingIsSent) {
    StartSession(-1);
    const QString missing = U("未设置在线内容，此按钮暂不可用");
    QTest::mouseClick(&refresh(), Qt::LeftButton);
    EXPECT_EQ(window().statusBar().partText(1), missing);
    EXPECT_TRUE(refresh().isEnabled());
    window().statusBar().setPartText(1, QString());
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮59"), Qt::LeftButton);
    EXPECT_EQ(window().statusBar().partText(1), missing);
    EXPECT_FALSE(feedbackDialog->isVisible());

    // Its tab chosen in the dialog all the same, the form says so at once
    // and takes no text.
    window().statusBar().setPartText(1, QString());
    feedbackDialog->show();
    EXPECT_EQ(window().statusBar().partText(1), missing);
    for (const char* name : {"组合框1", "编辑框_留言内容", "编辑框_联系方式", "按钮4"})
        EXPECT_FALSE(Feedback<QWidget>(name).isEnabled()) << name;
    QTest::keyClicks(&Feedback<QLineEdit>("编辑框_联系方式"), QStringLiteral("qq"));
    EXPECT_EQ(Feedback<QLineEdit>("编辑框_联系方式").text(), QString());

    // A post asked for anyway keeps what the form holds and sends nothing.
    Feedback<LargeTextEdit>("编辑框_留言内容").setPlainText(U("一段留言"));
    Feedback<QLineEdit>("编辑框_联系方式").setText(U("qq"));
    Feedback<QPushButton>("按钮4").setEnabled(true);
    QTest::mouseClick(&Feedback<QPushButton>("按钮4"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, missing);
    EXPECT_TRUE(feedbackDialog->isVisible());
    EXPECT_EQ(Feedback<QLineEdit>("编辑框_联系方式").text(), U("qq"));
    EXPECT_EQ(Feedback<LargeTextEdit>("编辑框_留言内容").toPlainText(), U("一段留言"));
    EXPECT_EQ(ModuleRequests(), 0);
    EXPECT_TRUE(Posts().empty());
}

}  // namespace
}  // namespace tvr
