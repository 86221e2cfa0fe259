#pragma once
// The small log window of the file search batches: a title that the batch
// writes (progress, the row being done, the end) and one list box that gets
// a line per row. Modeless and owned by the main window; the list is never
// cleared, so the lines of every batch of the run stay in it. Below the list,
// once a batch has ended, its output folder: written out whole (wrapped,
// selectable) beside a button that asks to open it.
#include <QDialog>
#include <QRect>
#include <QStringList>
#include <memory>

namespace Ui {
class BatchLogWindow;
}

namespace tvr {

class BatchLogWindow : public QDialog {
    Q_OBJECT

  public:
    explicit BatchLogWindow(QWidget* owner);
    ~BatchLogWindow() override;

    // Shows the window (again, if the user closed it) in front of its owner.
    // `fallbackArea` (global) is where it goes the first time when the
    // screen has no room beside its owner.
    void Open(const QRect& fallbackArea = {});
    void AddLine(const QString& line);
    // Adds the lines in one insert.
    void AddLines(const QStringList& lines);
    QStringList lines() const;

    // Shows `folder` below the list, with the open button, which takes the
    // window's focus; an empty text takes the row away (a batch without a
    // folder). The window grows by the row while it shows.
    void ShowResultFolder(const QString& folder);
    // Adds to the folder's row that no program could open it.
    void ShowResultFolderNotOpened(const QString& note);

  signals:
    // The open button was pressed (by mouse or key).
    void openFolderClicked();

  private:
    std::unique_ptr<Ui::BatchLogWindow> ui_;
    bool placed_ = false;
};

}  // namespace tvr
