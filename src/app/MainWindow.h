#pragma once
// The main window's frame: its own title bar, the navigation bar, the sub-tab
// rows, the about-page links, the status bar and the clock. Page contents are
// separate forms that the program installs into the pages of the paged
// controls (InstallPageForm) together with the objects that drive them
// (AdoptController).
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

class QLabel;

namespace Ui {
class MainWindow;
}

namespace tvr {

class Desktop;
class FileDropTarget;
class PagedControl;
class ShapeBox;
class StatusBar;
class SuperButton;
struct OnlineSettings;
struct ProcessState;

class MainWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kNavButtonCount = 6;

    MainWindow(ProcessState& state, const OnlineSettings& online, Desktop& desktop,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- Pages --------------------------------------------------------------
    // The paged control of this window with that name, or nullptr.
    PagedControl* pagedControl(const QString& name) const;
    // Page `index` of that paged control, or nullptr.
    QWidget* page(const QString& pagedControlName, int index) const;
    // Lays `form` over the whole page, beneath the frame's own controls on
    // that page (sub-tab rows, nested paged controls), and gives the page
    // ownership. One form per page; false (and `form` untouched) when the
    // page does not exist or already has a form.
    bool InstallPageForm(const QString& pagedControlName, int index, QWidget* form);
    // Keeps an object that drives installed forms alive as long as the
    // window; controllers are destroyed, last adopted first, before the
    // window's controls.
    void AdoptController(std::unique_ptr<QObject> controller);
    // A control of this window (frame or installed form) by its name.
    template <typename T = QWidget>
    T* control(const QString& name) const {
        return findChild<T*>(name);
    }

    // --- Frame parts used by the start-up ---------------------------------
    StatusBar& statusBar() const;
    QLabel& splashPicture() const;
    ShapeBox& navigationBar() const;
    QTimer& clockTimer() { return clockTimer_; }
    bool isTopmost() const;
    // Pictures of the always-on-top button for the current state.
    void ShowTopmostPictures();
    // Makes `target` accept dropped files; they are reported by filesDropped.
    void RegisterDropTarget(QWidget* target);

    // --- Handlers ---------------------------------------------------------
    void OnHomeNavButtonClicked();
    void OnTextNavButtonClicked();
    void OnToolsNavButtonClicked();
    void OnResourcesNavButtonClicked();
    void OnToolboxNavButtonClicked();
    void OnAboutNavButtonClicked();
    void OnHomeNavButtonReleased();
    void OnTextNavButtonReleased();
    void OnToolsNavButtonReleased();
    void OnResourcesNavButtonReleased();
    void OnToolboxNavButtonReleased();
    void OnAboutNavButtonReleased();
    void OnMainTabsChanged();
    void OnDebugTabsChanged(int page);
    void OnTextToolTabsChanged(int page);
    void OnResourceTabsChanged(int page);
    bool OnResourceTabsChanging(int requestedPage);
    void OnRegexDebugButtonClicked();
    void OnPostDebugButtonClicked();
    void OnJsonParseButtonClicked();
    void OnLinkCheckButtonClicked();
    void OnEncodingButtonClicked();
    void OnEncryptionButtonClicked();
    void OnFileSearchButtonClicked();
    void OnJsonBuilderButtonClicked();
    void OnResourceAreaButtonClicked();
    void OnSiteShareButtonClicked();
    void OnEndpointShareButtonClicked();
    void OnUnpackButtonClicked();
    void OnDrawingButtonClicked();
    void OnColourPickerButtonClicked();
    void OnXmlToolButtonClicked();
    void OnNewsButtonClicked();
    void OnMarketButtonClicked();
    void OnFeedbackButtonClicked();
    void OnTopmostButtonClicked();
    void OnMinimizeButtonClicked();
    void OnExitButtonClicked();
    void OnAboutLink1ButtonClicked();
    void OnAboutLink2ButtonClicked();
    void OnAboutLink3ButtonClicked();
    void OnFeedbackBoardButtonClicked();
    void OnClockTimerTick();

    void HighlightDebugTabButton(int page);
    void HighlightToolsTabButton(int page);
    void HighlightResourceTabButton(int page);
    // Draws navigation button `index` (0..5) as current, the others not.
    void MarkNavButtonCurrent(int index);

  signals:
    // The 资源区 button was clicked; the resource page shows right after.
    void resourcePageRequested();
    // The exit button was clicked: the program should end normally.
    void exitRequested();
    void filesDropped(const std::vector<std::filesystem::path>& files);

  private:
    void ShowMainPage(int index);
    void FocusInputBox();
    void OpenRemoteLink(const std::string& address);

    std::unique_ptr<Ui::MainWindow> ui_;
    ProcessState& state_;
    const OnlineSettings& online_;
    Desktop& desktop_;
    QTimer clockTimer_;
    std::array<SuperButton*, kNavButtonCount> navButtons_{};
    std::array<QLabel*, kNavButtonCount> navIcons_{};
    std::array<SuperButton*, 4> debugRow_{};
    std::array<SuperButton*, 4> toolsRow_{};
    std::array<SuperButton*, 3> resourceRow_{};
    std::vector<std::unique_ptr<QObject>> controllers_;
    FileDropTarget* dropTarget_ = nullptr;
};

}  // namespace tvr
