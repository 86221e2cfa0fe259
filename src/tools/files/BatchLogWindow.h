#pragma once
// The small log window of the file search batches: a title that the batch
// writes (progress, the row being done, the end) and one list box that gets
// a line per row. Modeless and owned by the main window; the list is never
// cleared, so the lines of every batch of the run stay in it.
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

  private:
    std::unique_ptr<Ui::BatchLogWindow> ui_;
    bool placed_ = false;
};

}  // namespace tvr
