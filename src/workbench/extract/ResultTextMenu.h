#pragma once
// The popup menu 取文本 that the extraction list 超级列表框2 and the split
// list 超级列表框8 share: one item, whose caption the list that opens the
// menu sets, and which copies the text column of that list's current row.
#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace tvr {

class ReportList;
class StatusBar;

class ResultTextMenu : public QObject {
    Q_OBJECT

  public:
    ResultTextMenu(StatusBar& statusBar, ReportList& extractionList);
    ~ResultTextMenu() override;

    // The split list, once its page is built.
    void SetSplitList(ReportList& splitList) { splitList_ = &splitList; }

    // Opens the menu at the mouse for `list` when it has a current row.
    void OnExtractListRightClicked();
    void OnSplitListRightClicked();
    // Copies the text column of the current row of the list that the
    // item's caption names.
    void OnCopyResultTextClicked();

    QMenu& menu() const { return *menu_; }
    QAction& item() const { return *item_; }

  private:
    void PopUpFor(const ReportList* list, const QString& caption);

    StatusBar& statusBar_;
    ReportList& extractionList_;
    ReportList* splitList_ = nullptr;
    QMenu* menu_ = nullptr;  // owned by the extraction list
    QAction* item_ = nullptr;
};

}  // namespace tvr
