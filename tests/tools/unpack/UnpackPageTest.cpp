// The unpack page as a user drives it: files dropped on the window's drop
// area are unpacked in order by the real 7za into folders beside them.
#include <gtest/gtest.h>
#include <zip.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "platform/ProcessRunner.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AtomicFile.h"
#include "support/FindControl.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "tools/unpack/UnpackPage.h"
#include "widgets/PagedControl.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

namespace fs = std::filesystem;
using testing_support::FindControl;
using testing_support::TempFolder;

// A zip of folders nested `depth` deep with one file at the bottom: 7za
// takes minutes over 3000 levels.
void MakeDeepZip(const fs::path& file, int depth) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    std::string path;
    for (int level = 0; level < depth; ++level) {
        path += "a/";
        ASSERT_GE(zip_dir_add(archive, path.c_str(), ZIP_FL_ENC_UTF_8), 0);
    }
    static const char kContent[] = "deep";
    zip_source_t* source = zip_source_buffer(archive, kContent, 4, 0);
    ASSERT_GE(zip_file_add(archive, (path + "f.txt").c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    ASSERT_EQ(zip_close(archive), 0);
}

// The hidden folder 7za writes in, once it holds something.
std::optional<fs::path> WritingHiddenFolder(const fs::path& target) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target, error))
        if (entry.path().filename().string().starts_with(".tvr-unpack") && !fs::is_empty(entry.path(), error))
            return entry.path();
    return std::nullopt;
}

void MakeZip(const fs::path& file, const std::string& entry, const std::string& content) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    ASSERT_EQ(zip_close(archive), 0);
}

class UnpackPageTest : public testing::Test {
  protected:
    UnpackPageTest() {
        session = std::make_unique<ProgramSession>(
            AppPaths(folder.path() / "tavrin"), desktop, dialogs,
            [this](PageHost& host) { page = &UnpackPage::Install(host, runner); });
        session->window().setEnabled(true);
        session->window().show();
    }

    QString Status() { return session->window().statusBar().partText(1); }

    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    SystemProcessRunner runner;
    UnpackPage* page = nullptr;
    std::unique_ptr<ProgramSession> session;
};

TEST_F(UnpackPageTest, DroppedFilesAreUnpackedOneByOneInTheirOrder) {
    MakeZip(folder / "first.zip", "one.txt", "1");
    MakeZip(folder / "second.apk", "AndroidManifest.xml", "<manifest/>");
    QSignalSpy handled(page, &UnpackPage::archiveHandled);

    emit session->window().filesDropped({folder / "first.zip", folder / "second.apk"});
    ASSERT_TRUE(WaitForSignals(handled, 2));

    EXPECT_EQ(ReadWholeFile(folder / "first" / "one.txt"), "1");
    EXPECT_EQ(ReadWholeFile(folder / "second" / "AndroidManifest.xml"), "<manifest/>");
    EXPECT_EQ(desktop.openedPaths, (std::vector<fs::path>{folder / "first", folder / "second"}));
    EXPECT_EQ(FindControl<QLineEdit>(session->window(), "编辑框24")->text().toStdString(),
              (folder / "second.apk").string());
    EXPECT_EQ(Status(), QStringLiteral("解压完成：") + QString::fromStdString((folder / "second").string()));
    EXPECT_EQ(page->queuedCount(), 0u);
}

// The second way in: a click on the drop area, or Return or Space while it
// has the focus, asks for archives and unpacks those chosen as a drop does.
TEST_F(UnpackPageTest, DropAreaOpensAFileChooserByClickOrKey) {
    auto* dropArea = FindControl<QLabel>(session->window(), "图片框2");
    EXPECT_TRUE(dropArea->focusPolicy() & Qt::TabFocus);
    const struct {
        const char* way;
        std::function<void()> act;
    } ways[] = {
        {"click", [&] { QTest::mouseClick(dropArea, Qt::LeftButton, {}, dropArea->rect().center()); }},
        {"Return", [&] { QTest::keyClick(dropArea, Qt::Key_Return); }},
        {"Space", [&] { QTest::keyClick(dropArea, Qt::Key_Space); }},
    };
    QSignalSpy handled(page, &UnpackPage::archiveHandled);
    int archives = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        dropArea->setFocus();
        const std::string stem = std::string("chosen") + std::to_string(++archives);
        MakeZip(folder / (stem + ".e4a"), "main.txt", way.way);
        dialogs.pathListAnswers.push_back({folder / (stem + ".e4a")});
        way.act();
        ASSERT_EQ(dialogs.fileRequests.size(), static_cast<std::size_t>(archives));
        ASSERT_TRUE(WaitForSignals(handled, archives));
        EXPECT_EQ(ReadWholeFile(folder / stem / "main.txt"), std::string(way.way));
        EXPECT_EQ(desktop.openedPaths.back(), folder / stem);
    }
    const FileDialogRequest& request = dialogs.fileRequests.back();
    EXPECT_TRUE(request.filter.startsWith(QStringLiteral("E4A源码、类库和APK (*.e4a *.elb *.apk)")));
    EXPECT_TRUE(request.filter.endsWith(QStringLiteral(";;所有文件 (*)")));
    // The chooser opens where the last archive was.
    EXPECT_EQ(request.startPath, folder.path());

    // Cancelled, or another key, or a right click: nothing is unpacked.
    const QString before = Status();
    QTest::keyClick(dropArea, Qt::Key_Return);
    QTest::keyClick(dropArea, Qt::Key_A);
    QTest::mouseClick(dropArea, Qt::RightButton, {}, dropArea->rect().center());
    EXPECT_EQ(dialogs.fileRequests.size(), 4u);
    EXPECT_EQ(Status(), before);
    EXPECT_EQ(page->queuedCount(), 0u);
}

TEST_F(UnpackPageTest, FailedUnpackIsReportedInChineseWithSevenZipsWordsInTheTooltip) {
    ASSERT_TRUE(WriteFileAtomically(folder / "notes.zip", std::string_view("not an archive")));
    QSignalSpy handled(page, &UnpackPage::archiveHandled);
    emit session->window().filesDropped({folder / "notes.zip"});
    ASSERT_TRUE(WaitForSignals(handled, 1));
    EXPECT_EQ(Status(), QStringLiteral("解压失败：不是压缩包或已损坏"));
    EXPECT_TRUE(session->window().statusBar().partToolTip(1).contains(QStringLiteral("Is not archive")));
    EXPECT_TRUE(desktop.openedPaths.empty());
    EXPECT_FALSE(fs::exists(folder / "notes"));
}

// A 7za that waits until the test lets it go.
class HeldRunner final : public ProcessRunner {
  public:
    using ProcessRunner::Run;
    ProcessOutcome Run(const std::vector<std::string>& arguments, std::stop_token stop,
                       int workingFolder) override {
        std::unique_lock lock(mutex_);
        released_.wait(lock, stop, [this] { return released; });
        return real_.Run(arguments, stop, workingFolder);
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released = true;
        }
        released_.notify_all();
    }

  private:
    SystemProcessRunner real_;
    std::mutex mutex_;
    std::condition_variable_any released_;
    bool released = false;
};

TEST_F(UnpackPageTest, StatusSaysWhichArchiveIsUnpackingWhileItRuns) {
    HeldRunner held;
    UnpackPage* heldPage = nullptr;
    session = std::make_unique<ProgramSession>(
        AppPaths(folder.path() / "tavrin2"), desktop, dialogs,
        [&](PageHost& host) { heldPage = &UnpackPage::Install(host, held); });
    session->window().statusBar().setPartText(1, QStringLiteral("解压完成：/earlier"));
    MakeZip(folder / "big.zip", "one.txt", "1");
    QSignalSpy handled(heldPage, &UnpackPage::archiveHandled);
    emit session->window().filesDropped({folder / "big.zip"});
    EXPECT_EQ(Status(), QStringLiteral("正在解压big.zip,请稍等..."));
    held.Release();
    ASSERT_TRUE(WaitForSignals(handled, 1));
    EXPECT_EQ(Status(), QStringLiteral("解压完成：") + QString::fromStdString((folder / "big").string()));
    session.reset();  // before the runner it holds
}

// Runs the real 7za; once an extraction has ended it waits for the stop,
// so that the stop comes while the run moves its files into place.
class StopAfterExtractionRunner final : public ProcessRunner {
  public:
    using ProcessRunner::Run;
    ProcessOutcome Run(const std::vector<std::string>& arguments, std::stop_token stop,
                       int workingFolder) override {
        ProcessOutcome outcome = real_.Run(arguments, stop, workingFolder);
        if (arguments.size() < 2 || arguments[1] != "x") return outcome;
        extracted = true;
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        never.wait(lock, stop, [] { return false; });
        return outcome;
    }
    std::atomic<bool> extracted = false;

  private:
    SystemProcessRunner real_;
};

// A stop that comes once 7za has ended lets the run finish moving its files:
// the status says it is done, and that the files waiting were forgotten.
TEST_F(UnpackPageTest, StopWhileTheFilesAreMovedSaysTheRunEndedAndWhatWasForgotten) {
    StopAfterExtractionRunner late;
    UnpackPage* latePage = nullptr;
    session = std::make_unique<ProgramSession>(
        AppPaths(folder.path() / "tavrin2"), desktop, dialogs,
        [&](PageHost& host) { latePage = &UnpackPage::Install(host, late); });
    MakeZip(folder / "first.zip", "one.txt", "1");
    MakeZip(folder / "second.zip", "two.txt", "2");
    QSignalSpy handled(latePage, &UnpackPage::archiveHandled);
    emit session->window().filesDropped({folder / "first.zip", folder / "second.zip"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.extracted.load(); }, 60000));
    latePage->StopUnpacking();
    ASSERT_TRUE(WaitForSignals(handled, 1));
    EXPECT_EQ(Status(), QStringLiteral("解压完成：") + QString::fromStdString((folder / "first").string()) +
                            QStringLiteral("（另有1个文件没有解压）"));
    EXPECT_EQ(ReadWholeFile(folder / "first" / "one.txt"), "1");
    EXPECT_FALSE(fs::exists(folder / "second"));
    EXPECT_EQ(latePage->queuedCount(), 0u);
    session.reset();  // before the runner it holds
}

// An archive that keeps 7za busy for minutes is stopped from the page, by
// the mouse or the keyboard: 7za ends, nothing of the run stays, the files
// waiting behind it are forgotten, and the window answers all along.
TEST_F(UnpackPageTest, LongUnpackIsStoppedFromThePageByMouseOrKeyboard) {
    MakeDeepZip(folder / "deep.zip", 3000);
    MakeZip(folder / "next.zip", "next.txt", "next");
    auto* dropArea = FindControl<QLabel>(session->window(), "图片框2");
    auto* stop = FindControl<SuperButton>(session->window(), "按钮_停止解压");
    auto* toolbox = FindControl<PagedControl>(session->window(), "高级选择夹9");
    QTest::mouseClick(FindControl<SuperButton>(session->window(), "超级按钮_百宝箱"), Qt::LeftButton);
    session->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session->window()));
    ASSERT_TRUE(dropArea->isVisible());
    EXPECT_FALSE(stop->isVisible());
    const struct {
        const char* way;
        std::function<void()> act;
    } ways[] = {
        {"click on 停止解压", [&] { QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center()); }},
        // The second press comes while the run ends: the count stays.
        {"Escape on the page, twice",
         [&] {
             QTest::keyClick(dropArea, Qt::Key_Escape);
             QTest::keyClick(dropArea, Qt::Key_Escape);
         }},
        {"Tab to 停止解压, then Space",
         [&] {
             QTest::keyClick(dropArea, Qt::Key_Tab);
             ASSERT_EQ(QApplication::focusWidget(), stop);
             QTest::keyClick(stop, Qt::Key_Space);
         }},
    };
    QSignalSpy handled(page, &UnpackPage::archiveHandled);
    int runs = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        dropArea->setFocus();
        emit session->window().filesDropped({folder / "deep.zip", folder / "next.zip"});
        // 7za has begun to write into its hidden folder.
        ASSERT_TRUE(QTest::qWaitFor([&] { return WritingHiddenFolder(folder / "deep").has_value(); }, 60000));
        EXPECT_EQ(Status(), QStringLiteral("正在解压deep.zip,请稍等..."));
        EXPECT_TRUE(stop->isVisible());
        // The window answers: the toolbox switches pages and back.
        QTest::mouseClick(FindControl<SuperButton>(session->window(), "超级按钮42"), Qt::LeftButton);
        EXPECT_EQ(toolbox->currentIndex(), 1);
        QTest::mouseClick(FindControl<SuperButton>(session->window(), "超级按钮41"), Qt::LeftButton);
        ASSERT_EQ(toolbox->currentIndex(), 0);
        dropArea->setFocus();

        way.act();
        ASSERT_TRUE(WaitForSignals(handled, ++runs, 120000));
        EXPECT_EQ(Status(), QStringLiteral("已停止解压deep.zip（另有1个文件没有解压）"));
        EXPECT_FALSE(fs::exists(folder / "deep")) << "the hidden folder and the new target are removed";
        EXPECT_FALSE(fs::exists(folder / "next"));
        EXPECT_EQ(page->queuedCount(), 0u);
        EXPECT_FALSE(stop->isVisible());
        EXPECT_TRUE(desktop.openedPaths.empty());
        EXPECT_NE(QApplication::focusWidget(), stop);
        EXPECT_TRUE(dialogs.fileRequests.empty()) << "the stop opens no file chooser";
    }
    // Escape with nothing running does nothing.
    QTest::keyClick(dropArea, Qt::Key_Escape);
    EXPECT_EQ(Status(), QStringLiteral("已停止解压deep.zip（另有1个文件没有解压）"));
}

// The run ends while another window has the keyboard: the stop button that
// had the focus hides all the same, and the window, when the user comes back,
// gives the keyboard to the drop area, not to a control after the hidden one.
TEST_F(UnpackPageTest, StopButtonHiddenWhileTheWindowIsInactiveLeavesTheFocusOnTheDropArea) {
    MakeDeepZip(folder / "deep.zip", 3000);
    auto* dropArea = FindControl<QLabel>(session->window(), "图片框2");
    auto* stop = FindControl<SuperButton>(session->window(), "按钮_停止解压");
    QTest::mouseClick(FindControl<SuperButton>(session->window(), "超级按钮_百宝箱"), Qt::LeftButton);
    session->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session->window()));
    QSignalSpy handled(page, &UnpackPage::archiveHandled);
    emit session->window().filesDropped({folder / "deep.zip"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return WritingHiddenFolder(folder / "deep").has_value(); }, 60000));
    stop->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), stop);

    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    stop->ClickAsReleased();
    ASSERT_TRUE(WaitForSignals(handled, 1, 120000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stop->isVisible(); }, 60000));

    other.hide();
    session->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session->window()));
    EXPECT_EQ(QApplication::focusWidget(), dropArea);
}

TEST_F(UnpackPageTest, ToolboxRowColoursTheButtonOfTheCurrentPage) {
    const char* const row[] = {"超级按钮41", "超级按钮42", "超级按钮43", "超级按钮56"};
    const QColor yellow(255, 255, 0);
    const QColor white(255, 255, 255);
    for (int current : {2, 3, 1, 0}) {
        QTest::mouseClick(FindControl<SuperButton>(session->window(), row[current]), Qt::LeftButton);
        ASSERT_EQ(FindControl<PagedControl>(session->window(), "高级选择夹9")->currentIndex(), current);
        for (int i = 0; i < 4; ++i) {
            auto* button = FindControl<SuperButton>(session->window(), row[i]);
            EXPECT_EQ(button->normalTextColour(), i == current ? yellow : white) << current << " " << i;
            EXPECT_EQ(button->hoverTextColour(), yellow);
        }
    }
}

}  // namespace
}  // namespace tvr
