#pragma once
// The main window's frame: its own title bar, the navigation bar, the sub-tab
// rows, the about-page links, the status bar and the clock. Page contents are
// separate forms that pages install through the page host; the frame knows
// none of their controls.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/PageSlot.h"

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

class MainWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kNavButtonCount = 6;

    MainWindow(const OnlineSettings& online, Desktop& desktop, QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- Pages --------------------------------------------------------------
    PagedControl& pagedControl(PagedControlId id) const;
    // Lays `form` over the whole page, beneath the frame's own controls on
    // that page (sub-tab rows, nested paged controls), and gives the page
    // ownership. One form per page; false (and `form` untouched) when the
    // page does not exist or already has a form.
    bool InstallPageForm(PagedControl& control, int index, QWidget* form);
    // Once the forms are installed: tool bars and link labels reached by the
    // keyboard, and the pages' Tab order as on the screen, after the title bar.
    void MakePagesKeyboardUsable();
    // The control that takes dropped files once EnableDropTarget has run;
    // drops are reported by filesDropped.
    void SetDropTarget(QWidget* target) { dropTargetControl_ = target; }

    // --- Frame parts used by the start-up ---------------------------------
    StatusBar& statusBar() const;
    QLabel& splashPicture() const;
    QTimer& clockTimer() { return clockTimer_; }
    bool isTopmost() const;
    // Pictures of the always-on-top button for the current state.
    void ShowTopmostPictures();
    // Makes the drop target accept dropped files.
    void EnableDropTarget();
    // Background of the navigation buttons that are not current (0x00BBGGRR).
    std::int32_t navButtonColour() const { return navButtonColour_; }
    // Takes the fill colour of the navigation bar as that background again.
    void ReadNavButtonColour();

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
    void OnToolboxTabChanged(int page);
    void OnHomeSubTabChanged(int page);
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
    void OnFeedbackBoardButtonClicked();
    void OnClockTimerTick();

    void HighlightDebugTabButton(int page);
    void HighlightToolsTabButton(int page);
    void HighlightResourceTabButton(int page);
    void HighlightToolboxButton(int page);
    void HighlightHomeTabButton(int page);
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
    void ShowSubPage(PagedControl& control, int index);
    void MakeKeyboardReachable();
    // Puts the focus on the first control of the page that `control` now
    // shows (for a main page, of the sub-page it shows), so no key goes to a
    // control that has just been hidden.
    void FocusShownPage(const PagedControl& control);

    std::unique_ptr<Ui::MainWindow> ui_;
    const OnlineSettings& online_;
    Desktop& desktop_;
    QTimer clockTimer_;
    std::array<SuperButton*, kNavButtonCount> navButtons_{};
    std::array<QLabel*, kNavButtonCount> navIcons_{};
    std::array<SuperButton*, 4> debugRow_{};
    std::array<SuperButton*, 4> toolsRow_{};
    std::array<SuperButton*, 3> resourceRow_{};
    std::array<SuperButton*, 4> toolboxRow_{};
    std::array<SuperButton*, 3> homeRow_{};
    // Per main page, the paged control its sub-tab row chooses from.
    std::array<PagedControl*, kNavButtonCount> subPages_{};
    std::int32_t navButtonColour_ = 0;
    QPointer<QWidget> dropTargetControl_;
    FileDropTarget* dropTarget_ = nullptr;
};

}  // namespace tvr
