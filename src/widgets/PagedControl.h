#pragma once
// A tab widget whose tab strip can be hidden and whose page changes by the
// user (mouse, wheel, keyboard) can be refused. Clicks on a tab are reported
// through tabBarClicked() whether or not the change is allowed; changes made
// by the program are never refused. A tab whose page is refused acts as a
// button: the arrow keys mark it and Space or Return report it through
// tabBarClicked(), as a click does. A tab can be highlighted, for instance
// while the work that a click on it started is running.
#include <QTabWidget>
#include <functional>

namespace tvr {

class PagedControl : public QTabWidget {
    Q_OBJECT
    Q_PROPERTY(bool tabStripVisible READ isTabStripVisible WRITE setTabStripVisible)

  public:
    // Answers whether the user may move to `requestedPage`.
    using ChangeApproval = std::function<bool(int requestedPage)>;

    explicit PagedControl(QWidget* parent = nullptr);

    bool isTabStripVisible() const { return tabStripVisible_; }
    // A hidden strip also drops the frame around the pages.
    void setTabStripVisible(bool visible);

    void setChangeApproval(ChangeApproval approval) { approval_ = std::move(approval); }
    bool ApprovesChange(int requestedPage) const;

    // A highlighted tab draws its caption in the highlight colour.
    void setTabHighlighted(int index, bool highlighted);
    bool isTabHighlighted(int index) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ChangeApproval approval_;
    bool tabStripVisible_ = true;
};

}  // namespace tvr
