#pragma once
// The page json解析 (高级选择夹2 page 2): fetch a JSON text from an address,
// pretty-print or compress it in place, parse it into the tree, and for the
// chosen node show its key, its value and one line of access code, each with
// a copy button. Fetching, formatting, compressing and parsing run on the
// page's worker, one at a time, the toolbar disabled and the box read-only
// meanwhile; the box or the tree is replaced when the work ends. A chosen
// value of megabytes is made ready for its box there too. The
// sample JSON of the box is applied with the restored settings at start.
#include <QElapsedTimer>
#include <QObject>
#include <memory>
#include <thread>

#include "app/SingleRunWorker.h"
#include "json/JsonDecodingDialog.h"
#include "services/Text.h"

class QAction;
class QWidget;

namespace Ui {
class JsonParsePage;
}  // namespace Ui

namespace tvr {

class Dialogs;
class JsonTreeModel;
class PageHost;
class StatusBar;

class JsonParsePage : public QObject {
    Q_OBJECT

  public:
    // The toolbar buttons of 工具条3, by index.
    enum ToolbarButton { kFetchButton = 0, kFormatButton, kCompressButton, kClearButton, kParseButton };

    static JsonParsePage& Install(PageHost& host);

    explicit JsonParsePage(PageHost& host);
    ~JsonParsePage() override;

    void OnJsonToolbarClicked(int index);
    // Starts the parse of the box; the tree is replaced when it ends.
    void ParseJsonIntoTree();
    void GenerateJsonAccessCode();
    void OnCopyKeyButtonClicked();
    void OnCopyValueButtonClicked();
    void OnJsonCopyCodeButtonClicked();

    // A fetch, format, compress or parse is running.
    bool isBusy() const { return worker_.busy(); }
    const JsonTreeModel& treeModel() const { return *treeModel_; }
    // Replaces the question box that asks how to decode a fetched reply.
    void SetDecodingQuestion(JsonDecodingQuestion question) { askDecoding_ = std::move(question); }

    // The sample JSON text that the box holds at start.
    static Text SampleJsonText();

  signals:
    // A fetch has ended and its outcome is shown.
    void fetchFinished(bool fetched);
    // A format, compress or parse started by this toolbar button has ended
    // and its outcome is shown.
    void workFinished(int button);

  private:
    struct FetchedText;
    struct ReformedText;
    struct ParsedTree;
    void OnToolbarAction(QAction* action);
    void FetchJsonAddress();
    void OnFetchFinished(FetchedText& fetched);
    void FormatOrCompress(bool format);
    void OnReformFinished(bool format, ReformedText& reformed);
    void OnParseFinished(ParsedTree& parsed);
    void SetBusy(bool busy);
    void ClearJsonText();
    void CopyBoxText(const QString& text);
    void ShowStatus(const QString& text);
    QAction& ToolbarButtonAt(int index) const;

    std::unique_ptr<Ui::JsonParsePage> ui_;
    QWidget* form_ = nullptr;
    StatusBar& statusBar_;
    Dialogs& dialogs_;
    JsonTreeModel* treeModel_ = nullptr;  // owned by the tree view's form
    JsonDecodingQuestion askDecoding_ = AskJsonReplyDecoding;
    QElapsedTimer parseTime_;  // from the parse button to the tree shown
    int valueRequest_ = 0;     // counts choices: a value made on the worker shows only for the latest
    // Frees the tree that a parse replaced: millions of nodes take longer
    // to free than the UI thread may stop.
    std::jthread disposer_;
    SingleRunWorker worker_;  // last member: joined before the rest goes
};

}  // namespace tvr
