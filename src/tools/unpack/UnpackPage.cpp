#include "tools/unpack/UnpackPage.h"

#include <QFile>
#include <QLineEdit>

#include "app/PageHost.h"
#include "platform/Desktop.h"
#include "tools/unpack/SourceUnpack.h"
#include "ui_UnpackPage.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"

namespace tvr {

UnpackPage& UnpackPage::Install(PageHost& host, ProcessRunner& runner) {
    return host.Keep(std::make_unique<UnpackPage>(host, runner));
}

UnpackPage::UnpackPage(PageHost& host, ProcessRunner& runner)
    : ui_(std::make_unique<Ui::UnpackPage>()),
      runner_(runner),
      statusBar_(host.statusBar()),
      desktop_(host.desktop()),
      worker_(host.dispatcher(), *this) {
    host.InstallForm(PageSlots::kUnpack, *ui_);
    host.SetDropTarget(ui_->图片框2, [this](const std::vector<std::filesystem::path>& files) {
        ExtractDroppedArchives(files);
    });
}

UnpackPage::~UnpackPage() = default;

void UnpackPage::ExtractDroppedArchives(const std::vector<std::filesystem::path>& files) {
    queue_.insert(queue_.end(), files.begin(), files.end());
    if (!worker_.busy()) StartNext();
}

void UnpackPage::StartNext() {
    if (queue_.empty()) return;
    const std::filesystem::path archive = queue_.front();
    queue_.pop_front();
    ui_->编辑框24->setText(QFile::decodeName(archive.c_str()));
    statusBar_.ShowMessage(QStringFromText(UnpackRunningText(archive)));
    worker_.Start(
        [&runner = runner_, archive](std::stop_token stop) { return UnpackArchive(runner, archive, stop); },
        [this](const UnpackOutcome& outcome) {
            ApplyOutcome(outcome);
            emit archiveHandled();
            StartNext();
        });
}

void UnpackPage::ApplyOutcome(const UnpackOutcome& outcome) {
    if (outcome.kind == UnpackOutcome::Kind::Stopped) return;
    const UnpackStatus status = UnpackStatusText(outcome);
    statusBar_.ShowMessage(QStringFromText(status.text), QString::fromStdString(status.detail));
    if (outcome.succeeded()) desktop_.OpenPath(outcome.target);
}

}  // namespace tvr
