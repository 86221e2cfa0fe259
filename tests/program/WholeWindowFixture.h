#pragma once
// The window with every page installed, as the program builds it, shown and
// enabled as the start-up leaves it, with no online content and fakes for the
// desktop and the modal dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "app/MainWindow.h"
#include "app/ProgramSession.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "program/InstalledPages.h"
#include "support/TempFolder.h"
#include "widgets/StatusBar.h"

namespace tvr {

// The innermost page holding `control` (a page of a paged control), made the
// current one of every paged control round it; the window itself for the
// controls outside the pages.
inline QWidget& ShowPageOf(QWidget& control, QWidget& window) {
    QWidget* innermost = nullptr;
    std::vector<std::pair<QTabWidget*, int>> path;
    for (QWidget* child = &control; child && child != &window; child = child->parentWidget()) {
        QWidget* stack = child->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs || tabs->indexOf(child) < 0) continue;
        if (!innermost) innermost = child;
        path.emplace_back(tabs, tabs->indexOf(child));
    }
    for (auto step = path.rbegin(); step != path.rend(); ++step) step->first->setCurrentIndex(step->second);
    QCoreApplication::processEvents();
    return innermost ? *innermost : window;
}

// A control that Tab stops at now: shown, enabled and taking Tab focus itself.
inline bool IsShownTabStop(const QWidget& widget) {
    return widget.isVisible() && widget.isEnabled() && (widget.focusPolicy() & Qt::TabFocus) &&
           !widget.focusProxy();
}

class WholeWindowFixture : public testing::Test {
  protected:
    WholeWindowFixture() : paths(folder.path() / "tavrin") {
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        paths.EnsureFolders();
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, InstallPages);
        window().setEnabled(true);  // the start-up would enable it
        window().show();
        window().activateWindow();
        (void)QTest::qWaitForWindowActive(&window());
    }

    MainWindow& window() { return session->window(); }
    QString StatusText() { return window().statusBar().partText(1); }

    testing_support::TempFolder folder;
    AppPaths paths;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
};

}  // namespace tvr
