/*
 * Provides helpers for the selected row and the selected cell, and for opening a text from the
 * web. It also defines two loaders that fetch on the calling worker thread and post every widget
 * change through the dispatcher. Each loader owns a QObject (alive_) and posts its work against a
 * QPointer to that object (guard_), so the posted work is tied to the loader's lifetime.
 * RecordListLoader counts overlapping loads to keep its button disabled. BoardListLoader fetches
 * under the worker lock and leaves the closing status text to its caller.
 */
#include "online/CommunityListPage.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QUrl>
#include <QWidget>

#include "app/Dispatcher.h"
#include "app/PageHost.h"
#include "app/WorkerLock.h"
#include "online/BoardScrape.h"
#include "online/CommunityAddresses.h"
#include "online/OnlineFailure.h"
#include "platform/Desktop.h"
#include "services/LocalLiteral.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"

namespace tvr {

namespace {

// Every status text in this file goes to part 1 of the status bar.
constexpr int kStatusPart = 1;

// Every row is appended with picture 0.
ReportRow RowOf(QStringList cells) {
    ReportRow row;
    row.cells = std::move(cells);
    row.picture = 0;
    return row;
}

void ReplaceRows(ReportList& view, std::vector<ReportRow> rows) {
    // Updates are switched off while the rows are cleared and appended, so the list repaints only
    // once.
    view.setUpdatesEnabled(false);
    view.rows().clear();
    view.rows().appendRows(std::move(rows));
    view.setUpdatesEnabled(true);
}

}  // namespace

int SelectedRow(const ReportList& list) {
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    // Only the first selected row counts. With no selection the result is -1.
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString SelectedCell(const ReportList& list, int column) {
    const int row = SelectedRow(list);
    // Checking for -1 keeps cellText from being asked for a row that does not exist.
    return row < 0 ? QString() : list.rows().cellText(row, column);
}

QString JoinLines(std::initializer_list<QString> lines) {
    return QStringList(lines).join(QStringLiteral("\r\n"));
}

void OpenOrShowWebText(PageHost& host, const QString& text, const QString& title, MessageIcon icon) {
    // A blank text shows neither the browser nor a message box.
    if (text.trimmed().isEmpty()) return;
    // The browser gets the address percent-encoded (a file may hold Chinese
    // characters in it).
    if (const std::optional<Text> address = WebAddressToOpen(TextFromQString(text))) {
        // TolerantMode accepts loose input, and toEncoded percent-encodes characters such as
        // non-ASCII ones. The encoded form is then passed on through fromLatin1.
        const QUrl url(QStringFromText(*address), QUrl::TolerantMode);
        // If the URL is not valid, or the browser could not be opened, control falls through to
        // the message box.
        if (url.isValid() && host.desktop().OpenWebAddress(QString::fromLatin1(url.toEncoded()))) return;
    }
    // The message shows the original text, not the normalized address.
    host.dialogs().ShowMessage(&host.window(), title, text, icon);
}

// --- RecordListLoader ----------------------------------------------------------

RecordListLoader::RecordListLoader(PageHost& host, Target target, HttpClientOptions options)
    : host_(host), target_(target), options_(std::move(options)), alive_(std::make_unique<QObject>()) {
    // guard_ tracks alive_, which is destroyed together with the loader.
    guard_ = QPointer<QObject>(alive_.get());
}

RecordListLoader::~RecordListLoader() = default;

void RecordListLoader::Post(std::function<void()> work) {
    host_.dispatcher().PostTo(guard_, std::move(work));
}

void RecordListLoader::SetRunning(bool running) {
    // This is a counter, not a flag. If a start-up load and a button load overlap, the count goes
    // 1, 2, 1, 0, and the button comes back only at 0.
    running_ += running ? 1 : -1;
    UpdateButton();
}

void RecordListLoader::HoldButton(bool held) {
    held_ = held;
    UpdateButton();
}

void RecordListLoader::UpdateButton() {
    // The button is enabled only when no load runs and the page has not held it.
    if (target_.button) target_.button->setEnabled(running_ == 0 && !held_);
}

Text RecordListLoader::Load(const Text& address, std::stop_token stop, const OnlineAction* action) {
    const RecordListStatus& status = RecordListStatusTexts(target_.list);
    // The increment and the loading text are posted before the blocking fetch, so the button is
    // disabled while the fetch runs.
    Post([this, loading = QStringFromText(status.loading)] {
        SetRunning(true);
        host_.statusBar().setPartText(kStatusPart, loading);
    });
    const OnlineResult<std::vector<RecordFields>> records =
        FetchRecordList(target_.list, address, {options_, stop, action});
    // rows stays empty on failure, so the posted work leaves the list's current rows in place.
    std::optional<std::vector<ReportRow>> rows;
    if (records) {
        rows.emplace();
        rows->reserve(records.value->size());
        for (const RecordFields& fields : *records.value) {
            QStringList cells;
            // With a leading empty column, field 0 goes to column 1, and so on.
            if (target_.leadingEmptyColumn) cells.append(QString());
            for (const Text& field : fields) cells.append(QStringFromText(field));
            rows->push_back(RowOf(std::move(cells)));
        }
    }
    const bool loaded = rows.has_value();
    Post([this, rows = std::move(rows),
          closing = QStringFromText(loaded ? status.loaded : status.failed + records.failure)]() mutable {
        if (rows) ReplaceRows(*target_.view, std::move(*rows));
        // This decrement pairs with the increment posted at the start of Load.
        SetRunning(false);
        if (target_.showsStatusBar) host_.statusBar().show();
        host_.statusBar().setPartText(kStatusPart, closing);
    });
    // An empty text means the file was read.
    return records.failure;
}

// --- BoardListLoader -----------------------------------------------------------

BoardListLoader::BoardListLoader(PageHost& host, ReportList& view, bool numbered, HttpClientOptions options)
    : host_(host),
      view_(view),
      numbered_(numbered),
      options_(std::move(options)),
      alive_(std::make_unique<QObject>()) {
    guard_ = QPointer<QObject>(alive_.get());
}

BoardListLoader::~BoardListLoader() = default;

Text BoardListLoader::Load(const Text& address, const Text& loading, std::stop_token stop,
                           const OnlineAction* action) {
    const OnlineRequestContext context{options_, stop, action};
    // A resource listing may hold the lock for a while: say what the refresh waits for.
    std::optional<WorkerLock::Guard> lock = host_.workerLock().Acquire(stop, [this] {
        host_.dispatcher().PostTo(guard_, [this] {
            host_.statusBar().setPartText(kStatusPart, QStringLiteral("等待资源同步完成..."));
        });
    });
    // If no lock could be taken, the result is the stopped reason, and the list and status are
    // left untouched.
    if (!lock) return StoppedReason(context);
    host_.dispatcher().PostTo(guard_, [this, text = QStringFromText(loading)] {
        host_.statusBar().setPartText(kStatusPart, text);
    });
    // The fetch runs while the lock is held. The optional guard releases the lock when Load
    // returns.
    OnlineResult<std::vector<BoardThread>> threads = FetchBoardThreads(address, context);
    // On failure nothing is posted. The rows stay as they are, and the caller shows the reason.
    if (!threads) return std::move(threads.failure);
    std::vector<ReportRow> rows;
    rows.reserve(threads.value->size());
    for (std::size_t i = 0; i < threads.value->size(); ++i) {
        const BoardThread& thread = (*threads.value)[i];
        rows.push_back(
            RowOf({numbered_ ? QString::number(i + 1) : QString(), QStringFromText(thread.category),
                   QStringFromText(thread.title), QStringFromText(thread.link)}));
    }
    host_.dispatcher().PostTo(
        guard_, [this, rows = std::move(rows)]() mutable { ReplaceRows(view_, std::move(rows)); });
    // The empty text reports success. No closing status is posted here.
    return {};
}

}  // namespace tvr
