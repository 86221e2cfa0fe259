/*
 * Connects pages to the main window. Forms are laid into the window's paged controls, and loader
 * bodies and restore callbacks are passed to the shell's own objects. The drop target is wired to
 * the window's filesDropped signal. Pages handed to Keep live in kept_ until ReleasePages, which
 * the destructor also runs.
 */
#include "app/PageHost.h"

#include <QLabel>
#include <QPixmap>
#include <QString>

#include "app/MainWindow.h"
#include "app/PageHostError.h"
#include "app/SettingsRestore.h"
#include "app/StartUpLoaders.h"
#include "widgets/LineBoxLimit.h"
#include "widgets/PagedControl.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

// Gives error texts the control's object name plus the page number, such as "name 第3页".
std::string SlotName(const PagedControl& control, int page) {
    return control.objectName().toStdString() + " 第" + std::to_string(page) + "页";
}

}  // namespace

PageHost::PageHost(MainWindow& window, PageServices services, SettingsRestore& restore,
                   StartUpLoaders& loaders)
    : window_(window), services_(services), restore_(restore), loaders_(loaders) {}

PageHost::~PageHost() { ReleasePages(); }

void PageHost::InstallForm(PageSlot slot, QWidget* form) {
    PagedControl& control = pagedControl(slot.control);
    if (!form) throw PageHostError("缺少页面内容：" + SlotName(control, slot.page));
    // A refused form is deleted here before the throw, so the caller gives up the form whether or
    // not it is installed.
    if (!window_.InstallPageForm(control, slot.page, form)) {
        delete form;
        throw PageHostError("缺少页面或页面已被占用：" + SlotName(control, slot.page));
    }
    GuardLineBoxes(*form);
}

void PageHost::GuardLineBoxes(QWidget& form) const {
    // The QPointer drops a message that arrives after the status bar is gone.
    tvr::GuardLineBoxes(form, [bar = QPointer<StatusBar>(&statusBar())](const QString& message) {
        if (bar) bar->ShowMessage(message);
    });
}

PagedControl& PageHost::pagedControl(PagedControlId id) const { return window_.pagedControl(id); }

StatusBar& PageHost::statusBar() const { return window_.statusBar(); }

QWidget& PageHost::window() const { return window_; }

void PageHost::SetSplashPicture(const QImage& picture) {
    window_.splashPicture().setPixmap(QPixmap::fromImage(picture));
}

void PageHost::SetStartUpLoader(StartUpLoader loader, LoaderBody body) {
    // An enumerator without a case leaves every loader unchanged.
    switch (loader) {
        case StartUpLoader::RemoteConfiguration:
            loaders_.loadRemoteConfiguration = std::move(body);
            return;
        case StartUpLoader::SnippetToolbar:
            loaders_.loadSnippetToolbar = std::move(body);
            return;
        case StartUpLoader::RegexReference:
            loaders_.loadRegexReference = std::move(body);
            return;
        case StartUpLoader::ColourGrid:
            loaders_.loadColourGrid = std::move(body);
            return;
        case StartUpLoader::SplashPicture:
            loaders_.loadSplashPicture = std::move(body);
            return;
    }
}

void PageHost::OnSettingsRestored(std::function<void(const RestoredSettings&)> apply) {
    restore_.AddPageRestore(std::move(apply));
}

void PageHost::SetDropTarget(QWidget* target, FilesDropped handler) {
    if (!target) throw PageHostError("缺少控件：文件拖放框");
    window_.SetDropTarget(target);
    // With target as the connection's context, Qt ends the connection once the target is
    // destroyed.
    QObject::connect(&window_, &MainWindow::filesDropped, target,
                     [handler = std::move(handler)](const std::vector<std::filesystem::path>& files) {
                         if (handler) handler(files);
                     });
}

// Popping from the back destroys the newest page first, the reverse of the order they were kept.
void PageHost::ReleasePages() {
    while (!kept_.empty()) kept_.pop_back();
}

}  // namespace tvr
