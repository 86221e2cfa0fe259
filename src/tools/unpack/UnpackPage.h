#pragma once
// The toolbox page 解析源码: files dropped on the picture box 图片框2 are
// queued and unpacked one by one on a worker, each into a folder beside it
// (SourceUnpack); the status bar tells how each went and a folder that was
// unpacked into is opened in the file manager. For those who do not drag, a
// click on the drop area, or Return or Space while it has the focus, opens a
// file chooser whose files are unpacked as dropped ones are. While an unpack
// runs, the button 停止解压 (shown only then) or Escape on the page stops
// it and drops the files still waiting.
#include <QObject>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/SingleRunWorker.h"

namespace Ui {
class UnpackPage;
}

namespace tvr {

class Desktop;
class Dialogs;
class PageHost;
class ProcessRunner;
class StatusBar;
struct UnpackOutcome;

class UnpackPage : public QObject {
    Q_OBJECT

  public:
    // `runner` runs 7za; it must outlive the page.
    static UnpackPage& Install(PageHost& host, ProcessRunner& runner);

    UnpackPage(PageHost& host, ProcessRunner& runner);
    ~UnpackPage() override;

    // The drop target's files-dropped event: queues the files in their order.
    void ExtractDroppedArchives(const std::vector<std::filesystem::path>& files);

    // Files waiting behind the running unpack.
    std::size_t queuedCount() const { return queue_.size(); }

    // Asks for archives with the file chooser and queues those chosen.
    void ChooseArchives();

    // Stops the running unpack (7za is ended and its hidden folder removed)
    // and forgets the files waiting behind it.
    void StopUnpacking();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // One dropped file has been handled (UI thread).
    void archiveHandled();

  private:
    void StartNext();
    void ApplyOutcome(const UnpackOutcome& outcome);
    void ShowRunning(bool running);

    std::unique_ptr<Ui::UnpackPage> ui_;
    ProcessRunner& runner_;
    StatusBar& statusBar_;
    Desktop& desktop_;
    Dialogs& dialogs_;
    QWidget& dialogParent_;
    bool pressedOnDropArea_ = false;
    std::deque<std::filesystem::path> queue_;
    std::filesystem::path running_;  // the archive being unpacked
    std::size_t droppedByStop_ = 0;  // files the stop of the running unpack forgot
    SingleRunWorker worker_;         // last
};

}  // namespace tvr
