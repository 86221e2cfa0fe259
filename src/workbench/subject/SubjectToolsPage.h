#pragma once
// The subject tools on the page 待匹配文本 (高级选择夹5 page 1): fetching a
// web page's source into the subject box on a worker (the address and the
// decoding of a successful fetch remembered in 配置/网址 and 配置/编码类型),
// loading a local file into it on the same worker, and finding a keyword in
// it hit by hit. The page
// restores the last address and decoding at start.
#include <QObject>
#include <QPointer>
#include <optional>

#include "app/SingleRunWorker.h"
#include "services/Text.h"

class QWidget;

namespace tvr {

class AppSettings;
class Dialogs;
class PageHost;
class PagedControl;
class RegexSubjectForm;
class StatusBar;
struct RestoredSettings;
struct WebSourceState;

class SubjectToolsPage : public QObject {
    Q_OBJECT

  public:
    static SubjectToolsPage& Install(PageHost& host, RegexSubjectForm& subject, WebSourceState& webSource);

    SubjectToolsPage(PageHost& host, RegexSubjectForm& subject, WebSourceState& webSource);
    ~SubjectToolsPage() override;

    // Shows the page, asks for an address and a decoding, then fetches.
    // Does nothing while a fetch is running.
    void AskAndFetchPageSource();
    // False, and nothing happens, while a fetch is running.
    bool FetchPageSource(const Text& address, bool useGbk);
    bool isFetching() const { return worker_.busy(); }

    void OnOpenLocalFileClicked();
    void OnFindInSubjectClicked();
    void FindNextInSubject();
    void OnSearchBoxFocused();

    int findHitCount() const { return findHitCount_; }

  signals:
    // A fetch's outcome has been shown.
    void fetchFinished(bool succeeded);
    // A chosen file has been loaded into the subject box (or its failure shown).
    void fileLoaded(bool succeeded);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct FetchedSubject;
    void OnFetchFinished(const Text& address, bool useGbk, FetchedSubject& subject);
    void ApplyRestoredSettings(const RestoredSettings& restored);
    QWidget* dialogParent() const;

    RegexSubjectForm& subject_;
    WebSourceState& webSource_;
    const AppSettings& settings_;
    Dialogs& dialogs_;
    StatusBar& statusBar_;
    PagedControl& resultTabs_;  // 高级选择夹5
    int findHitCount_ = 0;
    // The widget that had the focus before the latest change of focus.
    QPointer<QWidget> focusHolder_;
    std::optional<Text> failedAddress_;  // of the last fetch, when it failed
    SingleRunWorker worker_;             // last member: joined before the rest goes
};

}  // namespace tvr
