#pragma once
// The window with every page installed, as the program builds it, shown and
// enabled as the start-up leaves it, with no online content and fakes for the
// desktop and the modal dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "app/MainWindow.h"
#include "app/ProgramSession.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "program/InstalledPages.h"
#include "support/TempFolder.h"
#include "widgets/StatusBar.h"

namespace tvr {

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
