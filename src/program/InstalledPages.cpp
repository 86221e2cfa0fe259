/*
 * Builds every page of the program into the page host in one pass and wires the pages to each
 * other. Shared services (network options, secret store, trash, process runner, screen inspector)
 * go to host.Keep, which returns a reference that the pages are then given. Each page comes from
 * its type's Install, and pages are joined by callbacks that capture those references. Order
 * matters where one page takes another, or where a callback set on an earlier page calls into a
 * later one, such as the folder history passing from the regex reference loader to the file search
 * page.
 */
#include "program/InstalledPages.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "json/JsonBuilderPage.h"
#include "json/JsonParsePage.h"
#include "online/AboutPage.h"
#include "online/CommunityListRefreshers.h"
#include "online/FeedbackForm.h"
#include "online/HomeNewsPage.h"
#include "online/MarketPage.h"
#include "online/MessageBoardPage.h"
#include "online/ResourceAreaPage.h"
#include "online/SharedEndpointsPage.h"
#include "online/SharedSitesPage.h"
#include "online/SplashPictureLoader.h"
#include "platform/FreedesktopTrash.h"
#include "platform/KeychainSecretStore.h"
#include "platform/ProcessRunner.h"
#include "platform/X11WindowInspector.h"
#include "program/MediaModulePath.h"
#include "services/AppPaths.h"
#include "services/HttpRequest.h"
#include "tools/cipher/EncryptionPage.h"
#include "tools/drawable/XmlBackgroundPage.h"
#include "tools/drawable/XmlGeneratorPage.h"
#include "tools/drawable/XmlPressedStatePage.h"
#include "tools/drawing/DrawingPage.h"
#include "tools/encoding/EncodingPage.h"
#include "tools/files/FileSearchPage.h"
#include "tools/picker/ColourPickPage.h"
#include "tools/unpack/UnpackPage.h"
#include "widgets/KeyboardAccess.h"
#include "workbench/codegen/CodeViewWindow.h"
#include "workbench/codegen/RegexCodePage.h"
#include "workbench/extract/TextBetweenPage.h"
#include "workbench/extract/TextSplitPage.h"
#include "workbench/library/AuxiliaryDialog.h"
#include "workbench/library/ExpressionToolsPage.h"
#include "workbench/library/RegexReferencePage.h"
#include "workbench/regex/EditContextMenu.h"
#include "workbench/regex/LastRegexRun.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexResultPage.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/RegexTesterPage.h"
#include "workbench/regex/WebSourceState.h"
#include "workbench/request/MediaCheckPage.h"
#include "workbench/request/PictureCheckPage.h"
#include "workbench/request/WebRequestPage.h"
#include "workbench/subject/SubjectToolsPage.h"

namespace tvr {

namespace {

// The screen can be looked at only on X11; elsewhere the picker reads nothing.
std::unique_ptr<WindowInspector> ScreenInspector() {
    // The X11 inspector is used only under Qt's xcb platform, and only when Connect reaches a
    // server. Otherwise the fallback answers empty to every query.
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        if (std::unique_ptr<WindowInspector> x11 = X11WindowInspector::Connect()) return x11;
    return std::make_unique<UnavailableWindowInspector>();
}

}  // namespace

void InstallPages(PageHost& host) {
    // The transport limits of every page that goes on the network.
    const HttpClientOptions& http = host.Keep(std::make_unique<HttpClientOptions>());
    // The online lists, boards and posts give up sooner than a page the user asked for.
    HttpClientOptions& onlineHttp = host.Keep(std::make_unique<HttpClientOptions>());
    // Only the online copy is changed: `http` keeps its defaults, so the pages given it are not
    // bound by kOnlineListTotalLimit.
    onlineHttp.totalLimit = kOnlineListTotalLimit;
    // The host keeps this store; it is passed only to the web request page below.
    SecretStore& secrets = host.Keep(std::make_unique<KeychainSecretStore>(QStringLiteral("tavrin")));

    AboutPage& about = AboutPage::Install(host);
    // The community lists and the message board are installed before the news
    // page, whose start-up work fills them.
    SharedSitesPage& sharedSites = SharedSitesPage::Install(host, onlineHttp);
    SharedEndpointsPage& sharedEndpoints = SharedEndpointsPage::Install(host, onlineHttp);
    MarketPage& market = MarketPage::Install(host, onlineHttp);
    MessageBoardPage& messageBoard = MessageBoardPage::Install(host, onlineHttp);
    CommunityRefreshers refreshers = CommunityListRefreshers(sharedSites, sharedEndpoints, market);
    // The message board's refresher is added to the list refreshers here, and it runs with the
    // stop token it is given.
    refreshers.refreshMessageBoard = [&messageBoard](std::stop_token stop) {
        messageBoard.RefreshMessageBoard(stop);
    };
    HomeNewsPage::Install(host, about, onlineHttp, std::move(refreshers));
    InstallSplashPictureLoader(host);
    ResourceAreaPage& resourceArea = ResourceAreaPage::Install(host, onlineHttp);
    // The navigation button is connected only when the host's window is a MainWindow. With any
    // other window, the resource page is installed but that button does not reach it.
    if (auto* mainWindow = qobject_cast<MainWindow*>(&host.window()))
        QObject::connect(mainWindow, &MainWindow::resourcePageRequested, &resourceArea,
                         &ResourceAreaPage::OnResourceNavButtonClicked);

    LastRegexRun& lastRegexRun = host.Keep(std::make_unique<LastRegexRun>());
    RegexExpressionForm& regexExpression = RegexExpressionForm::Install(host);
    RegexSubjectForm& regexSubject = RegexSubjectForm::Install(host);
    RegexResultPage& regexResults = RegexResultPage::Install(host);
    RegexTesterPage& regexTester =
        RegexTesterPage::Install(host, regexExpression, regexSubject, regexResults, lastRegexRun);

    WebSourceState& webSource = host.Keep(std::make_unique<WebSourceState>());
    CodeViewWindow& codeView = CodeViewWindow::Install(host);
    RegexCodePage::Install(host, regexExpression, regexResults, lastRegexRun, webSource, codeView);
    // Each call opens the code view over the host's window and returns the sink that code is
    // written to. The text-between and text-split pages take it.
    const OpenCodeView openCodeView = [&codeView, &mainWindow = host.window()]() -> CodeSink& {
        return codeView.Open(mainWindow);
    };
    SubjectToolsPage& subjectTools = SubjectToolsPage::Install(host, regexSubject, webSource);
    EditContextMenu& editMenu = EditContextMenu::Install(host, regexSubject);

    // The expression library dialog belongs to the window, which deletes it.
    auto* expressionLibrary = new AuxiliaryDialog(
        host.window(), {host.paths().dataFolder(), host.dialogs(), host.desktop(), regexExpression,
                        regexResults, webSource, [&subjectTools] { subjectTools.AskAndFetchPageSource(); }});
    // The result page's menus reach the dialog through its raw pointer; the dialog lives as long
    // as the window.
    regexResults.SetMenuOpeners([expressionLibrary] { expressionLibrary->OpenCopyOperations(); },
                                [expressionLibrary] { expressionLibrary->OpenSubTextEditor(); });
    ExpressionToolsPage::Install(host, regexExpression, regexSubject, regexTester, webSource,
                                 *expressionLibrary);
    // The feedback form sits on the dialog's page 提交留言; 感谢名单 opens it.
    QWidget& feedbackTab = expressionLibrary->FeedbackTab();
    FeedbackForm& feedback = FeedbackForm::Install(
        host, feedbackTab,
        [expressionLibrary, &feedbackTab](const QString& title) {
            expressionLibrary->ShowTab(title, feedbackTab);
        },
        onlineHttp);
    // Set only once both exist: the message board opens the feedback form through this callback.
    messageBoard.SetFeedbackOpener([&feedback] { feedback.Open(); });
    // The loader ends with the folder history; the file search page takes it
    // through SetFolderHistoryReceiver once it is installed.
    RegexReferencePage& regexReference =
        RegexReferencePage::Install(host, regexExpression, subjectTools, webSource);
    TextBetweenPage& textBetween = TextBetweenPage::Install(host, regexSubject, webSource, openCodeView);
    TextSplitPage::Install(host, textBetween, openCodeView);

    // Unlike openCodeView, this hands finished code to the view in a single call; the web request
    // page uses it.
    const ShowCode showCode = [&codeView, &mainWindow = host.window()](PreparedCode code) {
        codeView.Show(mainWindow, std::move(code));
    };
    WebRequestPage::Install(host, http, secrets, showCode, editMenu);
    PictureCheckPage::Install(host, http);
    // The media module is looked up relative to the folder of the running program.
    MediaCheckPage::Install(host, MediaModulePath(QCoreApplication::applicationDirPath()));

    JsonParsePage::Install(host);
    JsonBuilderPage& jsonBuilder = JsonBuilderPage::Install(host);
    // The builder's insert form sits on the dialog's page json数组.
    QWidget& arrayTab = expressionLibrary->JsonArrayTab();
    QWidget& arrayForm = jsonBuilder.arrayForm();
    // In Qt, setParent hides a widget that was shown, so the form is placed at the tab's top-left
    // corner and shown again.
    arrayForm.setParent(&arrayTab);
    arrayForm.move(0, 0);
    arrayForm.show();
    jsonBuilder.SetArrayPageOpener([expressionLibrary, &arrayTab](const QString& title) {
        expressionLibrary->ShowTab(title, arrayTab);
    });
    // The dialog's own boxes and the forms placed on its pages.
    host.GuardLineBoxes(*expressionLibrary);
    MakeKeyboardUsable(*expressionLibrary);

    EncodingPage::Install(host);
    EncryptionPage::Install(host);

    // The trash is kept before the page, so it outlives the page's batches.
    Trash& trash = host.Keep(std::make_unique<FreedesktopTrash>(FreedesktopTrash::FromEnvironment()));
    FileSearchPage& fileSearch = FileSearchPage::Install(host, trash);
    // The regex reference loader ends by loading the folder history.
    regexReference.SetFolderHistoryReceiver(
        [&fileSearch](const std::vector<Text>& folders) { fileSearch.ApplyFolderHistory(folders); });

    ProcessRunner& processRunner = host.Keep(std::make_unique<SystemProcessRunner>());
    UnpackPage::Install(host, processRunner);
    DrawingPage::Install(host);

    XmlBackgroundPage& xmlBackground = XmlBackgroundPage::Install(host);
    XmlPressedStatePage& xmlPressedState = XmlPressedStatePage::Install(host, xmlBackground.board());
    XmlGeneratorPage::Install(host, xmlBackground, xmlPressedState);

    // The host keeps the inspector chosen by ScreenInspector and hands the picker page a reference
    // to it.
    ColourPickPage::Install(host, host.Keep(ScreenInspector()));
}

}  // namespace tvr
