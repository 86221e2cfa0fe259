/*
 * A test base whose constructor builds a ProgramSession and, in its page callback, stores pointers
 * to the web-source state, each installed page, the edit menu and the settings. Tests then reach
 * controls by object name through Control, which throws when the name is missing. The temporary
 * folder, desktop, dialogs and code sink are declared before the session, so they are built before
 * it and destroyed after it. The page pointers stay null until the session calls its callback.
 */
#pragma once
// A whole program session over a temporary program folder with the subject
// tools, the extraction page, the split page and the edit menu installed; generated code
// goes to a recording sink in place of the code viewer.
#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/RecordingCodeSink.h"
#include "support/FindControl.h"
#include "support/TempFolder.h"
#include "widgets/PagedControl.h"
#include "widgets/StatusBar.h"
#include "workbench/extract/TextBetweenPage.h"
#include "workbench/extract/TextSplitPage.h"
#include "workbench/regex/EditContextMenu.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/WebSourceState.h"
#include "workbench/subject/SubjectToolsPage.h"

namespace tvr {

class WorkbenchPageFixture {
  protected:
    WorkbenchPageFixture() {
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        // Program folders go in a "tavrin" subfolder of the temporary folder, and they are created
        // before the session starts.
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, [this](PageHost& host) {
            webSource = &host.Keep(std::make_unique<WebSourceState>());
            RegexSubjectForm& subject = RegexSubjectForm::Install(host);
            // Each opening of a code view raises the count and empties the recording sink, so the
            // sink holds only the code from the latest generation.
            const OpenCodeView openCodeView = [this]() -> CodeSink& {
                ++codeViewsOpened;
                code.Clear();
                return code;
            };
            subjectTools = &SubjectToolsPage::Install(host, subject, *webSource);
            textBetween = &TextBetweenPage::Install(host, subject, *webSource, openCodeView);
            // The split page takes the between page, so it is installed after that page's pointer
            // has been set.
            textSplit = &TextSplitPage::Install(host, *textBetween, openCodeView);
            editMenu = &EditContextMenu::Install(host, subject);
            settings = &host.settings();
        });
        // No start-up runs here, so the window is enabled by hand.
        window().setEnabled(true);  // the start-up would enable it
        window().show();
        // Focus changes, which the find tool watches, need an active window.
        window().activateWindow();
        (void)QTest::qWaitForWindowActive(&window());
    }

    MainWindow& window() { return session->window(); }
    template <typename T = QWidget>
    T& Control(const char* name) {
        T* control = testing_support::FindControl<T>(window(), name);
        // Throws rather than returning null, so a misspelt name fails the test at once and the
        // message names it.
        if (!control) throw std::runtime_error(std::string("no control ") + name);
        return *control;
    }
    QString Status() { return window().statusBar().partText(1); }
    PagedControl& RegexPages() { return Control<PagedControl>("高级选择夹5"); }

    testing_support::TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    RecordingCodeSink code;
    int codeViewsOpened = 0;
    std::unique_ptr<ProgramSession> session;
    WebSourceState* webSource = nullptr;
    SubjectToolsPage* subjectTools = nullptr;
    TextBetweenPage* textBetween = nullptr;
    TextSplitPage* textSplit = nullptr;
    EditContextMenu* editMenu = nullptr;
    const AppSettings* settings = nullptr;
};

}  // namespace tvr
