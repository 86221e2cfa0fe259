// The page 文件搜索 as the program runs it: a whole session over a temporary
// program folder, real folders and files, the batches on the page's worker
// thread, the trash and the dialogs behind their seams.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "platform/Dialogs.h"
#include "platform/RecordingDesktop.h"
#include "platform/RecordingTrash.h"
#include "platform/ScriptedDialogs.h"
#include "services/AtomicFile.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "tools/files/BatchLogWindow.h"
#include "tools/files/FileSearchPage.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

namespace fs = std::filesystem;
using testing_support::FindControl;
using testing_support::TempFolder;

// Writes the bytes as given; the stream is closed at the end of the statement.
void Write(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// Test literals are UTF-8, while widget texts are compared as QString.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Builds the expected cells of a row, or the expected log lines, from UTF-8 literals.
QStringList Qs(std::initializer_list<const char*> utf8) {
    QStringList texts;
    for (const char* text : utf8) texts << Q(text);
    return texts;
}

// A trash that holds every entry at the door until the test lets it in, so
// a batch can be watched while it runs.
class GateTrash final : public Trash {
  public:
    bool CanTake(const fs::path&) override { return true; }
    // Counts the caller as waiting and wakes WaitForEntry, then blocks until Open; since open_ is
    // never reset, every later entry passes at once.
    TrashOutcome MoveToTrash(const fs::path&) override {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        return TrashOutcome::Trashed;
    }
    // Returns once at least one MoveToTrash call is blocked, that is, once a batch is inside a
    // row.
    void WaitForEntry() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waiting_ > 0; });
    }
    // open_ is set under the lock before the notify, so a waiter cannot miss it.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
};

class FileSearchPageTest : public testing::Test {
  protected:
    // With `gated`, the page's trash is the gate instead of the recording one.
    explicit FileSearchPageTest(bool gated = false) {
        // A fixed style and font keep the widget sizes the same on every run, for the geometry
        // checks.
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        // The program's folders exist before the session starts.
        AppPaths paths(Program());
        paths.EnsureFolders();
        // The cast gives both branches of the conditional the common type Trash&.
        Trash& usedTrash = gated ? static_cast<Trash&>(gate) : trash;
        // The install callback stores the page, and page stays valid until the session is reset.
        session = std::make_unique<ProgramSession>(
            paths, desktop, dialogs,
            [this, &usedTrash](PageHost& host) { page = &FileSearchPage::Install(host, usedTrash); });
        window().setEnabled(true);  // the start-up would enable it
        window().show();
        QApplication::setActiveWindow(&window());
        // The two navigation clicks bring the file-search page up the way a user reaches it.
        window().OnTextNavButtonClicked();
        window().OnFileSearchButtonClicked();
        fs::create_directories(A());
        fs::create_directories(B());
    }
    ~FileSearchPageTest() override {
        gate.Open();  // a failed test must not leave the worker waiting
        // Resetting here destroys the session and its window while the fakes it was given still
        // exist.
        session.reset();
    }

    fs::path Program() const { return root / "tavrin"; }
    fs::path A() const { return root / "A"; }
    fs::path B() const { return root / "B"; }
    // Returns the folder with a trailing '/', the form the folder picker puts into the box.
    static QString FolderText(const fs::path& folder) { return QStringFromPath(folder) + QLatin1Char('/'); }

    MainWindow& window() { return session->window(); }
    // Controls are found by object name under the main window on each call.
    QComboBox& Combo(const char* name) { return *FindControl<QComboBox>(window(), name); }
    QComboBox& FolderBox() { return Combo("组合框7"); }
    QComboBox& MaskBox() { return Combo("组合框8"); }
    QComboBox& KindBox() { return Combo("组合框9"); }
    ReportList& List() { return *FindControl<ReportList>(window(), "超级列表框12"); }
    QString Count() { return FindControl<QLabel>(window(), "标签88")->text(); }
    QAbstractButton& Button(const char* name) { return *FindControl<QAbstractButton>(window(), name); }
    // The second part of the status bar holds the page's status text.
    QString Status() { return window().statusBar().partText(1); }

    // Picks an item of a combo box from its open list, as the user does.
    void Choose(QComboBox& box, int index) {
        // The popup must be shown and exposed before a click on its item can land. The click at
        // the centre of the item's rect then closes it, and the index changes as it would for a
        // user.
        box.showPopup();
        QAbstractItemView* view = box.view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!view->isVisible());
        ASSERT_EQ(box.currentIndex(), index);
    }
    // Types into the folder box as an input method does: the whole text is
    // committed at once (QTest's key clicks know no Chinese).
    void TypeFolder(const QString& text) {
        // Selecting all and deleting empties the edit first, so the commit replaces the text
        // rather than appending to it.
        QLineEdit& edit = *FolderBox().lineEdit();
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(&edit, &typed);
    }
    // Clicks the search button and waits until the rows are shown.
    void ClickSearch() {
        // The spy is made before the click, so a signal sent during the click is not missed.
        QSignalSpy finished(page, &FileSearchPage::searchFinished);
        QTest::mouseClick(&Button("超级按钮31"), Qt::LeftButton);
        ASSERT_TRUE(WaitForSignals(finished));
    }
    void Search(const fs::path& folder) {
        TypeFolder(FolderText(folder));
        ClickSearch();
    }
    void Tick(int row) {
        // Space toggles the tick of the current row, so ticking a row twice clears it.
        List().setFocus();
        List().setCurrentIndex(List().rows().index(row, 0));
        QTest::keyClick(&List(), Qt::Key_Space);
    }
    QList<QStringList> Rows() {
        // Reads every cell row by row, in column order, as the list model holds them.
        QList<QStringList> rows;
        for (int r = 0; r < List().rows().rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < List().rows().columnCount(); ++c) row << List().rows().cellText(r, c);
            rows << row;
        }
        return rows;
    }
    std::vector<bool> Ticks() {
        std::vector<bool> ticks;
        for (int r = 0; r < List().rows().rowCount(); ++r) ticks.push_back(List().rows().isChecked(r));
        return ticks;
    }
    // Clicks a batch button and waits until the batch has ended.
    void RunBatch(const char* button) {
        QSignalSpy finished(page, &FileSearchPage::batchFinished);
        QTest::mouseClick(&Button(button), Qt::LeftButton);
        ASSERT_TRUE(WaitForSignals(finished));
    }
    // batchLogWindow is null until a first batch opens the window, so call this only after one.
    BatchLogWindow& Log() { return *page->batchLogWindow(); }

    // root is declared first, so it is destroyed last, after the session and the fakes that use
    // its folders.
    TempFolder root;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    RecordingTrash trash;
    GateTrash gate;
    // session is declared after the fakes it is given, so even without the explicit reset it would
    // be destroyed before them.
    std::unique_ptr<ProgramSession> session;
    FileSearchPage* page = nullptr;
};

TEST_F(FileSearchPageTest, PageStartsAsDrawnAndFitsItsSlot) {
    PagedControl& tabs = *FindControl<PagedControl>(window(), "高级选择夹11");
    // The list sits two levels below the third tab page.
    EXPECT_EQ(List().parentWidget()->parentWidget(), tabs.widget(2));
    EXPECT_TRUE(FolderBox().isEditable());
    EXPECT_EQ(FolderBox().currentText(), QString());
    EXPECT_FALSE(MaskBox().isEditable());
    EXPECT_EQ(MaskBox().count(), 11);
    EXPECT_EQ(MaskBox().currentText(), QStringLiteral("*.*"));
    EXPECT_EQ(MaskBox().itemText(10), Q("自定义"));
    EXPECT_EQ(KindBox().currentText(), Q("搜文件"));
    EXPECT_EQ(Count(), QStringLiteral("0"));
    EXPECT_EQ(List().rows().columnTitle(0), Q("序号"));
    EXPECT_EQ(List().rows().columnTitle(1), Q("文件名"));
    EXPECT_EQ(List().rows().columnTitle(2), Q("文件类型"));
    EXPECT_EQ(List().columnWidth(0), 65);
    EXPECT_EQ(List().columnWidth(1), 366);
    EXPECT_EQ(List().columnWidth(2), 100);
    EXPECT_TRUE(List().rows().hasTickBoxes());
    const std::pair<const char*, const char*> captions[] = {
        {"超级按钮31", "搜索文件"}, {"按钮8", "全选"},         {"按钮11", "全不选"}, {"按钮12", "反选"},
        {"按钮13", "压缩选中/个"},  {"按钮16", "解压选中/个"}, {"按钮14", "移出来"}, {"按钮15", "删除选中"}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(Button(name).text(), Q(caption)) << name;
    EXPECT_EQ(FindControl<QLabel>(window(), "超级链接框4")->text(), Q("选择文件夹路径"));
    // Each control must be visible and lie wholly within the tab page's rectangle.
    for (const char* name :
         {"组合框7", "超级链接框4", "组合框8", "组合框9", "超级按钮31", "标签88", "超级列表框12", "按钮8",
          "按钮11", "按钮12", "按钮13", "按钮16", "按钮14", "按钮15"}) {
        QWidget* control = FindControl(window(), name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->isVisible()) << name;
        EXPECT_TRUE(tabs.widget(2)->rect().contains(control->geometry())) << name;
    }
}

TEST_F(FileSearchPageTest, SearchListsEntriesByMaskOrSubfoldersWithTheirRows) {
    for (const char* name : {"a.b.txt", "README", "说明.TXT", "pic.png"}) Write(A() / fs::path(name), name);
    fs::create_directories(A() / "src");
    fs::create_directories(A() / "lib.d");

    Search(A());
    // Rows are numbered from 1 in the listed order, with folders mixed in by name. The type column
    // shows a file's extension as written, 文件夹 for a folder, and nothing for README.
    EXPECT_EQ(Rows(), (QList<QStringList>{Qs({"1", "a.b.txt", "txt"}), Qs({"2", "lib.d", "文件夹"}),
                                          Qs({"3", "pic.png", "png"}), Qs({"4", "README", ""}),
                                          Qs({"5", "src", "文件夹"}), Qs({"6", "说明.TXT", "TXT"})}));
    EXPECT_EQ(Count(), QStringLiteral("6"));

    // Index 5 is *.txt, which also takes 说明.TXT because ASCII letters match without case.
    Choose(MaskBox(), 5);  // *.txt
    ClickSearch();
    EXPECT_EQ(Rows(), (QList<QStringList>{Qs({"1", "a.b.txt", "txt"}), Qs({"2", "说明.TXT", "TXT"})}));
    EXPECT_EQ(Count(), QStringLiteral("2"));

    // 搜目录 ignores the mask and disables its box; a folder typed without
    // a final separator is searched as well.
    Choose(KindBox(), 1);
    // Kind index 1 lists subfolders only, and the mask box is disabled while it is chosen.
    EXPECT_FALSE(MaskBox().isEnabled());
    TypeFolder(QStringFromPath(A()));
    ClickSearch();
    EXPECT_EQ(Rows(), (QList<QStringList>{Qs({"1", "lib.d", "文件夹"}), Qs({"2", "src", "文件夹"})}));
    Choose(KindBox(), 0);
    EXPECT_TRUE(MaskBox().isEnabled());

    // A folder that does not exist, and a mask that would leave the folder.
    Search(root / "missing");
    // A missing folder empties the list without a message.
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(Count(), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.messages.empty());
    Choose(MaskBox(), 10);
    MaskBox().lineEdit()->setText(QStringLiteral("../*"));
    Search(A());
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(Count(), QStringLiteral("0"));
    // The refused mask brings exactly one message and an empty list.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, Q("温馨提示:"));
}

TEST_F(FileSearchPageTest, CustomMaskIsTypedAfterItsStart) {
    for (const char* name : {"a.log", "b.txt", "noext"}) Write(A() / name, name);
    Choose(MaskBox(), 10);
    // Choosing the custom item makes the box editable, fills in *. and gives it focus; *. keeps
    // only noext, the one name without a dot.
    EXPECT_TRUE(MaskBox().isEditable());
    EXPECT_EQ(MaskBox().currentText(), QStringLiteral("*."));
    EXPECT_TRUE(MaskBox().hasFocus() || MaskBox().lineEdit()->hasFocus());
    Search(A());
    EXPECT_EQ(Rows(), (QList<QStringList>{Qs({"1", "noext", ""})}));

    MaskBox().lineEdit()->selectAll();
    QTest::keyClicks(MaskBox().lineEdit(), QStringLiteral("*.LOG"));
    ClickSearch();
    EXPECT_EQ(Rows(), (QList<QStringList>{Qs({"1", "a.log", "log"})}));

    Choose(MaskBox(), 5);
    // Choosing a preset again makes the box read-only.
    EXPECT_FALSE(MaskBox().isEditable());
    ClickSearch();
    EXPECT_EQ(Rows(), (QList<QStringList>{Qs({"1", "b.txt", "txt"})}));
}

TEST_F(FileSearchPageTest, RefusedMaskEmptiesTheListAndItsCountBeforeTheMessage) {
    Write(A() / "a.log", "a");
    Choose(MaskBox(), 10);
    MaskBox().lineEdit()->selectAll();
    QTest::keyClicks(MaskBox().lineEdit(), QStringLiteral("*.log"));
    Search(A());
    ASSERT_EQ(Count(), QStringLiteral("1"));

    // What the window shows while the message waits for the user.
    QString countShown;
    int rowsShown = -1;
    // whileMessageShows runs while the message is up, so it records what the window shows before
    // the user answers.
    dialogs.whileMessageShows = [&] {
        countShown = Count();
        rowsShown = List().rows().rowCount();
    };
    MaskBox().lineEdit()->selectAll();
    QTest::keyClicks(MaskBox().lineEdit(), QStringLiteral("../*.log"));
    ClickSearch();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, Q("文件类型里不能有路径分隔符（/ 或 \\）！"));
    // Both were cleared before the message appeared, not after it was closed.
    EXPECT_EQ(rowsShown, 0);
    EXPECT_EQ(countShown, QStringLiteral("0"));
    EXPECT_EQ(Count(), QStringLiteral("0"));
}

TEST_F(FileSearchPageTest, TickButtonsSetClearAndInvertEveryRow) {
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) Write(A() / name, name);
    Search(A());
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
    Tick(0);
    Tick(2);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true}));
    // 按钮12 inverts every tick, 按钮8 sets them all and 按钮11 clears them all.
    QTest::mouseClick(&Button("按钮12"), Qt::LeftButton);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));
    QTest::mouseClick(&Button("按钮8"), Qt::LeftButton);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
    QTest::mouseClick(&Button("按钮11"), Qt::LeftButton);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
    // A new search starts unticked.
    QTest::mouseClick(&Button("按钮8"), Qt::LeftButton);
    // All rows were ticked just before this search, yet its rows start unticked.
    ClickSearch();
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
}

TEST_F(FileSearchPageTest, ChosenFoldersAreRememberedOnceAndCancelChangesNothing) {
    QLabel& link = *FindControl<QLabel>(window(), "超级链接框4");
    const fs::path chosen = root / fs::path("项目");
    const Text chosenText = L("项目");
    // The picker answers with the same folder twice and then with a cancel.
    dialogs.pathAnswers = {chosen, chosen, std::nullopt};

    QTest::mouseClick(&link, Qt::LeftButton);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, Q("请选择一个文件夹"));
    EXPECT_EQ(FolderBox().currentText(), FolderText(chosen));
    // The history gets CRLF followed by the folder with a trailing '/'.
    const std::string expected =
        "\r\n" + TextFromQString(QStringFromPath(root.path())) + "/" + chosenText + "/";
    EXPECT_EQ(ReadWholeFile(Program() / "wjjls.txt"), expected);
    EXPECT_EQ(FolderBox().count(), 1);

    // Picking the same folder again adds no second entry to the file or to the box.
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(ReadWholeFile(Program() / "wjjls.txt"), expected);
    EXPECT_EQ(FolderBox().count(), 1);

    TypeFolder(QStringLiteral("/typed"));
    // The cancel leaves the typed text, the history and the list as they were.
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(FolderBox().currentText(), QStringLiteral("/typed"));
    EXPECT_EQ(ReadWholeFile(Program() / "wjjls.txt"), expected);
    EXPECT_EQ(FolderBox().count(), 1);
}

TEST_F(FileSearchPageTest, AHistoryThatCannotBeReadIsKeptAndTheStatusSaysTheFolderIsNotRemembered) {
    // A folder in place of the history file can be neither read nor written.
    fs::create_directory(Program() / "wjjls.txt");
    const fs::path chosen = root / fs::path("项目");
    dialogs.pathAnswers = {chosen};
    QTest::mouseClick(FindControl<QLabel>(window(), "超级链接框4"), Qt::LeftButton);
    EXPECT_EQ(FolderBox().currentText(), FolderText(chosen));
    // The chosen folder still fills the box but is not added to its list, and the folder in the
    // way is kept.
    EXPECT_EQ(FolderBox().count(), 0);
    EXPECT_EQ(Status(), Q("文件夹记录无法读取或保存,这个文件夹不会被记住"));
    EXPECT_TRUE(fs::is_directory(Program() / "wjjls.txt"));
}

TEST_F(FileSearchPageTest, HistoryFillsTheFolderListWithoutTouchingTheBox) {
    // Empty lines in the history are skipped, giving two items.
    ASSERT_TRUE(WriteFileAtomically(Program() / "wjjls.txt", "\r\n/one/\r\n\r\n" + L("/二/")));
    TypeFolder(QStringLiteral("/typed/"));
    QSignalSpy loaded(page, &FileSearchPage::folderHistoryLoaded);
    // LoadFolderHistory runs on a thread of its own; its items reach the box through
    // folderHistoryLoaded, which the spy waits for.
    std::thread loader([this] { page->LoadFolderHistory({}); });
    loader.join();
    ASSERT_TRUE(WaitForSignals(loaded));
    ASSERT_EQ(FolderBox().count(), 2);
    EXPECT_EQ(FolderBox().itemText(0), QStringLiteral("/one/"));
    EXPECT_EQ(FolderBox().itemText(1), Q("/二/"));
    // Loading fills the list only, and the typed text stays.
    EXPECT_EQ(FolderBox().currentText(), QStringLiteral("/typed/"));
    EXPECT_EQ(Status(), Q("准备完毕！"));
}

TEST_F(FileSearchPageTest, ZipThenUnzipGivesTheFilesBack) {
    Write(A() / "a.b.txt", "first");
    Write(A() / "README", "second");
    fs::create_directories(A() / "src");
    Write(A() / "src" / "main.c", "int main;");
    Search(A());
    QTest::mouseClick(&Button("按钮8"), Qt::LeftButton);
    // 按钮8 ticks every row first, then 按钮13 zips them into 压缩的文件, which the desktop is asked to
    // open once.
    RunBatch("按钮13");

    EXPECT_TRUE(Log().isVisible());
    EXPECT_EQ(Log().windowTitle(), Q("压缩完毕！"));
    EXPECT_EQ(Log().lines(), Qs({"[压缩成功]a.b.txt", "[压缩成功]README", "[压缩成功]src"}));
    const fs::path zipped = Program() / "压缩的文件";
    ASSERT_EQ(desktop.openedPaths.size(), 1u);
    EXPECT_EQ(desktop.openedPaths[0], zipped);
    for (const char* name : {"a.b.zip", "README.zip", "src.zip"})
        EXPECT_TRUE(fs::is_regular_file(zipped / name));

    // Searching the output folder lists the three archives, and unzipping them restores every
    // file, src/main.c included.
    Search(zipped);
    EXPECT_EQ(Count(), QStringLiteral("3"));
    QTest::mouseClick(&Button("按钮8"), Qt::LeftButton);
    RunBatch("按钮16");
    const fs::path unzipped = Program() / "解压的文件";
    EXPECT_EQ(ReadWholeFile(unzipped / "a.b.txt"), "first");
    EXPECT_EQ(ReadWholeFile(unzipped / "README"), "second");
    EXPECT_EQ(ReadWholeFile(unzipped / "src" / "main.c"), "int main;");
    EXPECT_EQ(Log().windowTitle(), Q("解压完毕！"));
    // The list is never cleared: the unzip lines follow the zip lines.
    EXPECT_EQ(Log().lines(), Qs({"[压缩成功]a.b.txt", "[压缩成功]README", "[压缩成功]src",
                                 "[解压成功]a.b.zip", "[解压成功]README.zip", "[解压成功]src.zip"}));
    ASSERT_EQ(desktop.openedPaths.size(), 2u);
    EXPECT_EQ(desktop.openedPaths[1], unzipped);
}

TEST_F(FileSearchPageTest, ZipProgressDrivesTheTitle) {
    // A 1 MiB file gives the zip something to report progress on.
    Write(A() / "big.bin", std::string(1 << 20, 'x'));
    Search(A());
    Tick(0);
    QTest::mouseClick(&Button("按钮13"), Qt::LeftButton);
    // The spies are made after the click, so titles sent before them are not counted; only the
    // order of those seen is checked.
    QSignalSpy titles(&Log(), &QWidget::windowTitleChanged);
    QSignalSpy finished(page, &FileSearchPage::batchFinished);
    ASSERT_TRUE(WaitForSignals(finished));
    // The window shows the latest title of each tick: progress while the
    // archive is written, then the end.
    QStringList seen;
    for (const QList<QVariant>& title : titles) seen << title.first().toString();
    ASSERT_GE(seen.size(), 1);
    for (int i = 0; i + 1 < seen.size(); ++i)
        EXPECT_TRUE(seen[i].startsWith(Q("单个文件压缩进度_已完成"))) << seen[i].toStdString();
    EXPECT_EQ(seen.last(), Q("压缩完毕！"));
}

TEST_F(FileSearchPageTest, MoveTakesTickedEntriesOutAndKeepsTheRows) {
    for (const char* name : {"keep.txt", "move.txt", "移动.txt"}) Write(A() / fs::path(name), name);
    fs::create_directories(Program() / "移动的文件");
    Write(Program() / "移动的文件" / "move.txt", "already there");
    Search(A());
    // The rows are keep.txt, move.txt and 移动.txt in that order, so the second and third are
    // ticked.
    Tick(1);
    Tick(2);
    RunBatch("按钮14");

    EXPECT_EQ(Log().lines(), Qs({"[---移动失败---]move.txt", "[移动成功]移动.txt"}));
    // A move ends without a finished title, so its last title is the last row's.
    EXPECT_EQ(Log().windowTitle(), Q("正在移动移动.txt"));
    EXPECT_EQ(ReadWholeFile(Program() / "移动的文件" / "move.txt"), "already there");
    EXPECT_EQ(ReadWholeFile(A() / "move.txt"), "move.txt");
    EXPECT_EQ(ReadWholeFile(Program() / "移动的文件" / fs::path("移动.txt")), "移动.txt");
    EXPECT_FALSE(fs::exists(A() / fs::path("移动.txt")));
    // The rows and their ticks stay after the batch, even for the file that was moved.
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true}));
    ASSERT_EQ(desktop.openedPaths.size(), 1u);
    EXPECT_EQ(desktop.openedPaths[0], Program() / "移动的文件");
}

TEST_F(FileSearchPageTest, DeleteActsOnTheSearchedFolderNotOnTheBox) {
    for (const fs::path& folder : {A(), B()})
        for (const char* name : {"x.txt", "y.txt"}) Write(folder / name, name);
    Search(A());
    QTest::mouseClick(&Button("按钮8"), Qt::LeftButton);
    // Changing the box after the search does not change the folder the delete works on.
    TypeFolder(FolderText(B()));
    RunBatch("按钮15");

    EXPECT_EQ(trash.trashed, (std::vector<fs::path>{A() / "x.txt", A() / "y.txt"}));
    // With the trash available no question is asked, and the delete opens no folder.
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(Log().lines(), Qs({"[删除成功]x.txt", "[删除成功]y.txt"}));
    EXPECT_EQ(Log().windowTitle(), Q("正在删除y.txt"));
    EXPECT_TRUE(desktop.openedPaths.empty());
}

TEST_F(FileSearchPageTest, ManyLogLinesReachTheWindowInFewInserts) {
    // A batch much faster than the log's ticks: its lines come in order and
    // whole, in a few appends rather than one per line.
    constexpr int kFiles = 3000;
    QStringList expected;
    for (int i = 0; i < kFiles; ++i) {
        // Names run up from f100000, so their listed order is the order in which they were
        // written.
        const std::string name = "f" + std::to_string(100000 + i) + ".txt";
        Write(A() / name, "");
        expected << Q("[删除成功]") + QString::fromStdString(name);
    }
    Search(A());
    QTest::mouseClick(&Button("按钮8"), Qt::LeftButton);
    QTest::mouseClick(&Button("按钮15"), Qt::LeftButton);
    // The spies can only be made once the log window exists.
    ASSERT_TRUE(QTest::qWaitFor([this] { return page->batchLogWindow() != nullptr; }));
    auto* lines = Log().findChild<QListWidget*>(QStringLiteral("列表框1"));
    ASSERT_NE(lines, nullptr);
    QSignalSpy inserted(lines->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy titles(&Log(), &QWidget::windowTitleChanged);
    QSignalSpy finished(page, &FileSearchPage::batchFinished);
    ASSERT_TRUE(WaitForSignals(finished));
    EXPECT_EQ(Log().lines(), expected);
    EXPECT_LT(inserted.count(), 100);
    EXPECT_LT(titles.count(), 100);
    EXPECT_EQ(Log().windowTitle(), Q("正在删除f102999.txt"));
}

TEST_F(FileSearchPageTest, WithoutTrashDeletingForGoodIsAskedOnce) {
    trash.available = false;
    for (const fs::path& folder : {A(), B()})
        for (const char* name : {"x.txt", "y.txt"}) Write(folder / name, name);
    Search(A());
    QTest::mouseClick(&Button("按钮8"), Qt::LeftButton);
    TypeFolder(FolderText(B()));

    // No: nothing is deleted and no batch starts.
    dialogs.yesNoAnswers = {false};
    QTest::mouseClick(&Button("按钮15"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !dialogs.questions.empty(); }));
    // The short wait leaves room for a batch that should not start.
    QTest::qWait(50);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].title, Q("温馨提示:"));
    EXPECT_EQ(page->batchLogWindow(), nullptr);
    EXPECT_TRUE(fs::exists(A() / "x.txt"));

    dialogs.yesNoAnswers = {true};
    RunBatch("按钮15");
    // Each click asks once; Yes deletes A's files for good and leaves B's alone.
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(Log().lines(), Qs({"[删除成功]x.txt", "[删除成功]y.txt"}));
    EXPECT_FALSE(fs::exists(A() / "x.txt"));
    EXPECT_FALSE(fs::exists(A() / "y.txt"));
    EXPECT_TRUE(fs::exists(B() / "x.txt"));
    EXPECT_TRUE(fs::exists(B() / "y.txt"));
}

TEST_F(FileSearchPageTest, BatchWithNoTickedRowStillOpensTheLogAndTheFolder) {
    Write(A() / "x.txt", "x");
    Search(A());
    RunBatch("按钮13");
    EXPECT_TRUE(Log().isVisible());
    EXPECT_TRUE(Log().lines().isEmpty());
    EXPECT_EQ(Log().windowTitle(), Q("压缩完毕！"));
    EXPECT_EQ(desktop.openedPaths.size(), 1u);
    // Closed by the user, the window comes back with the next batch.
    Log().close();
    RunBatch("按钮14");
    EXPECT_TRUE(Log().isVisible());
}

// The output folder is written out whole below the log, and its button
// opens it by mouse or key, also after the desktop could not open it at the
// batch's end; a batch without a folder takes the row away.
TEST_F(FileSearchPageTest, TheOutputFolderIsNamedBelowTheLogWithAButtonThatOpensIt) {
    Write(A() / "x.txt", "x");
    Search(A());
    Tick(0);
    // noLauncher makes the desktop fail to open the folder at the batch's end. The label then
    // mentions this, and the failed attempt is not recorded in openedPaths.
    desktop.noLauncher = true;
    RunBatch("按钮13");
    const fs::path zipped = Program() / "压缩的文件";
    auto* folder = FindControl<QLabel>(Log(), "标签_结果文件夹");
    auto* open = FindControl<QPushButton>(Log(), "按钮_打开文件夹");
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(folder->text(),
              Q("结果在：") + QStringFromPath(zipped) + Q("（没有找到能打开文件夹的程序，请自己打开）"));
    EXPECT_TRUE(folder->isVisible());
    EXPECT_TRUE(folder->wordWrap());
    EXPECT_TRUE(open->isVisible());
    EXPECT_TRUE(Log().rect().contains(open->geometry()));
    // The open button has focus after the batch, so Space reaches it.
    EXPECT_EQ(Log().focusWidget(), open);

    desktop.noLauncher = false;
    QTest::keyClick(open, Qt::Key_Space);
    QTest::mouseClick(open, Qt::LeftButton);
    // Space and a click each open the folder once.
    EXPECT_EQ(desktop.openedPaths, (std::vector<fs::path>{zipped, zipped}));

    // Delete has no output folder, so the folder row is hidden.
    RunBatch("按钮15");
    EXPECT_FALSE(folder->isVisible());
    EXPECT_FALSE(open->isVisible());
}

class FileSearchPageWhileBusyTest : public FileSearchPageTest {
  protected:
    // Runs the same fixture with the gate as the page's trash.
    FileSearchPageWhileBusyTest() : FileSearchPageTest(true) {}
};

TEST_F(FileSearchPageWhileBusyTest, SearchAndBatchButtonsWaitForTheBatch) {
    Write(A() / "x.txt", "x");
    Search(A());
    QTest::mouseClick(&Button("按钮8"), Qt::LeftButton);
    QSignalSpy finished(page, &FileSearchPage::batchFinished);
    QTest::mouseClick(&Button("按钮15"), Qt::LeftButton);
    // The entries are looked at on the worker before the batch starts.
    ASSERT_TRUE(QTest::qWaitFor([this] { return page->batchLogWindow() != nullptr; }));
    // From here on the worker is blocked inside MoveToTrash, so the batch is known to be running.
    gate.WaitForEntry();

    EXPECT_TRUE(page->batchRunning());
    for (const char* name : {"超级按钮31", "按钮13", "按钮16", "按钮14", "按钮15"})
        EXPECT_FALSE(Button(name).isEnabled()) << name;
    // The tick buttons stay usable while a batch runs.
    EXPECT_TRUE(Button("按钮8").isEnabled());
    // A zip started by code is refused as well and creates no output folder.
    EXPECT_FALSE(page->ZipCheckedFiles());
    EXPECT_FALSE(fs::exists(Program() / "压缩的文件"));

    // Letting the entry through ends the batch and enables every button again.
    gate.Open();
    ASSERT_TRUE(WaitForSignals(finished));
    for (const char* name : {"超级按钮31", "按钮13", "按钮16", "按钮14", "按钮15"})
        EXPECT_TRUE(Button(name).isEnabled()) << name;
    EXPECT_EQ(Log().lines(), Qs({"[删除成功]x.txt"}));
}

}  // namespace
}  // namespace tvr
