/*
 * Queues archives dropped on the drop area or picked in the file chooser and unpacks them one at a
 * time on the single-run worker, reporting each in the status bar. ExtractDroppedArchives appends
 * to queue_ and starts only when the worker is idle. StartNext pops the front and records it in
 * running_ and the edit box; the worker's finishing callback applies the outcome, emits
 * archiveHandled and calls StartNext again, so the queue drains one archive after another.
 * StopUnpacking empties the queue into the droppedByStop_ count and asks the worker to stop.
 */
#include "tools/unpack/UnpackPage.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>

#include "app/PageHost.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "tools/unpack/SourceUnpack.h"
#include "ui_UnpackPage.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {

UnpackPage& UnpackPage::Install(PageHost& host, ProcessRunner& runner) {
    return host.Keep(std::make_unique<UnpackPage>(host, runner));
}

// worker_ is declared last, so it is built after, and destroyed before, the members its finishing
// callback uses.
UnpackPage::UnpackPage(PageHost& host, ProcessRunner& runner)
    : ui_(std::make_unique<Ui::UnpackPage>()),
      runner_(runner),
      statusBar_(host.statusBar()),
      desktop_(host.desktop()),
      dialogs_(host.dialogs()),
      dialogParent_(host.window()),
      worker_(host.dispatcher(), *this) {
    host.InstallForm(PageSlots::kUnpack, *ui_);
    host.SetDropTarget(ui_->图片框2, [this](const std::vector<std::filesystem::path>& files) {
        ExtractDroppedArchives(files);
    });
    QLabel& dropArea = *ui_->图片框2;
    dropArea.setCursor(Qt::PointingHandCursor);
    dropArea.setToolTip(QStringLiteral("把文件拖到这里，或点击这里（或按回车）选择要解压的文件"));
    dropArea.setAccessibleName(QStringLiteral("解压文件"));
    dropArea.installEventFilter(this);

    connect(ui_->按钮_停止解压, &SuperButton::clicked, this, &UnpackPage::StopUnpacking);
    // With WidgetWithChildrenShortcut, Escape fires only while the focus is in the drop area's
    // parent or one of its children, not elsewhere in the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), dropArea.parentWidget());
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &UnpackPage::StopUnpacking);
    worker_.SetBusyMark([this](bool busy) { ShowRunning(busy); });
}

UnpackPage::~UnpackPage() = default;

void UnpackPage::ExtractDroppedArchives(const std::vector<std::filesystem::path>& files) {
    queue_.insert(queue_.end(), files.begin(), files.end());
    if (!worker_.busy()) StartNext();
}

void UnpackPage::ChooseArchives() {
    FileDialogRequest request;
    request.title = QStringLiteral("请选择要解压的E4A源码、类库或APK");
    request.filter = QStringLiteral(
        "E4A源码、类库和APK (*.e4a *.elb *.apk);;E4A源码 (*.e4a);;类库 (*.elb);;APK (*.apk);;所有文件 (*)");
    // The folder of the last archive, where the next one likely is.
    const QString last = ui_->编辑框24->text();
    if (!last.isEmpty()) request.startPath = PathFromQString(last).parent_path();
    const std::vector<std::filesystem::path> chosen = dialogs_.ChooseFilesToOpen(&dialogParent_, request);
    if (!chosen.empty()) ExtractDroppedArchives(chosen);
}

bool UnpackPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui_->图片框2) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A release counts as a click only if the left button was also pressed here.
            pressedOnDropArea_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Releasing outside the area cancels the click, as on a button; returning true keeps
            // the event from the label.
            const bool click = pressedOnDropArea_ && mouse->button() == Qt::LeftButton &&
                               ui_->图片框2->rect().contains(mouse->position().toPoint());
            pressedOnDropArea_ = false;
            if (click) {
                ChooseArchives();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool opens =
                key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
            // Masking out the keypad flag lets the keypad's Enter count; auto-repeat is ignored so
            // holding the key opens one chooser.
            if (opens && !key->isAutoRepeat() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                ChooseArchives();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void UnpackPage::StopUnpacking() {
    if (!worker_.busy()) return;
    // Added up: a second press while the run ends forgets no count.
    droppedByStop_ += queue_.size();
    queue_.clear();
    statusBar_.ShowMessage(QStringFromText(UnpackStoppingText(running_)));
    // The run then finishes through the worker's callback, whose StartNext finds the emptied queue
    // unless new files were dropped meanwhile.
    worker_.RequestStop();
}

void UnpackPage::ShowRunning(bool running) {
    SuperButton& stop = *ui_->按钮_停止解压;
    // The focus goes back to the drop area rather than to nowhere. Asked of
    // the window, not of the button: while another window has the keyboard
    // the button has no focus, yet it is what the window gives it back to.
    if (!running && stop.window()->focusWidget() == &stop) ui_->图片框2->setFocus(Qt::OtherFocusReason);
    stop.setVisible(running);
}

void UnpackPage::StartNext() {
    if (queue_.empty()) return;
    const std::filesystem::path archive = queue_.front();
    queue_.pop_front();
    running_ = archive;
    // The stop count is per run; StopUnpacking adds to it only while this run is going.
    droppedByStop_ = 0;
    // The edit box also gives ChooseArchives its start folder.
    ui_->编辑框24->setText(QFile::decodeName(archive.c_str()));
    statusBar_.ShowMessage(QStringFromText(UnpackRunningText(archive)));
    // The work captures the runner and a copy of the path, not the page; the finishing part runs
    // ApplyOutcome before StartNext, which would otherwise reset droppedByStop_ before it is
    // shown.
    worker_.Start(
        [&runner = runner_, archive](std::stop_token stop) { return UnpackArchive(runner, archive, stop); },
        [this](const UnpackOutcome& outcome) {
            ApplyOutcome(outcome);
            emit archiveHandled();
            StartNext();
        });
}

void UnpackPage::ApplyOutcome(const UnpackOutcome& outcome) {
    if (outcome.kind == UnpackOutcome::Kind::Stopped) {
        statusBar_.ShowMessage(QStringFromText(UnpackStoppedText(running_, droppedByStop_)));
        return;
    }
    // A stop that came too late for this run still forgot the files behind it.
    const UnpackStatus status = UnpackStatusText(outcome);
    // Example: a stop pressed with two files waiting while the run finished anyway shows the run's
    // own status followed by the forgotten text for 2.
    statusBar_.ShowMessage(QStringFromText(status.text + UnpackForgottenText(droppedByStop_)),
                           QString::fromStdString(status.detail));
    if (outcome.succeeded()) desktop_.OpenPath(outcome.target);
}

}  // namespace tvr
