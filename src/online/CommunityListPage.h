#pragma once
// What the community list pages share: loading a record file or a board page
// into a report list from a worker thread, and opening a text from the web.
// A load fetches on the calling thread (never the UI thread) and replaces the
// list's rows as a whole on the UI thread; a load that fails keeps the rows
// and says why in the status bar.
#include <QPointer>
#include <QString>
#include <memory>
#include <stop_token>

#include "online/CommunityFetch.h"
#include "platform/Dialogs.h"

class QObject;
class QWidget;

namespace tvr {

class PageHost;
class ReportList;

// The selected row of a list, or -1: the handlers act only with one.
int SelectedRow(const ReportList& list);
// A cell of the selected row as a local text ("" without one).
QString SelectedCell(const ReportList& list, int column);

// Lines joined by CR LF, as the message boxes show them.
QString JoinLines(std::initializer_list<QString> lines);

// Opens a text from the web in the browser when it is an http or https
// address (a text without a scheme is taken as http); anything else is shown
// in a message box with `title` and `icon`, never opened. A blank text does
// nothing.
void OpenOrShowWebText(PageHost& host, const QString& text, const QString& title, MessageIcon icon);

// Loads one record list of a page. `button`, when given, is disabled while
// any load of the list runs.
class RecordListLoader {
  public:
    struct Target {
        RecordList list;
        ReportList* view = nullptr;
        QWidget* button = nullptr;
        // Column 0 stays empty and the fields fill the columns behind it.
        bool leadingEmptyColumn = false;
        // The status bar is shown before the closing text (the start-up may
        // still hide it).
        bool showsStatusBar = false;
    };

    RecordListLoader(PageHost& host, Target target, HttpClientOptions options);
    ~RecordListLoader();

    // Any thread but the UI thread; why the file could not be read (empty
    // when it was). `action`, when the load belongs to one, tells its time
    // being up apart from a stop.
    Text Load(const Text& address, std::stop_token stop, const OnlineAction* action = nullptr);
    // UI thread: keeps the button disabled while the page's own worker is
    // busy, also after its load has ended.
    void HoldButton(bool held);

  private:
    void Post(std::function<void()> work);
    void SetRunning(bool running);
    void UpdateButton();

    PageHost& host_;
    Target target_;
    HttpClientOptions options_;
    int running_ = 0;  // UI thread
    bool held_ = false;
    std::unique_ptr<QObject> alive_;
    QPointer<QObject> guard_;
};

// Scrapes a board page into a list under the worker lock: category, title
// and link in columns 1 to 3; column 0 holds the row number when numbered.
class BoardListLoader {
  public:
    BoardListLoader(PageHost& host, ReportList& view, bool numbered, HttpClientOptions options);
    ~BoardListLoader();

    // Any thread but the UI thread; why the page could not be read (empty
    // when it was). `loading` is the status text while it runs.
    Text Load(const Text& address, const Text& loading, std::stop_token stop,
              const OnlineAction* action = nullptr);

  private:
    PageHost& host_;
    ReportList& view_;
    bool numbered_;
    HttpClientOptions options_;
    std::unique_ptr<QObject> alive_;
    QPointer<QObject> guard_;
};

}  // namespace tvr
