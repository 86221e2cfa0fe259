#pragma once
// The toolbox page xml生成 as a whole: what its two sub-pages (xml背景,
// xml点击渐变) share. The preview board with its shape list 组合框11 and the
// colour grid 高级表格1 lie above the sub-pages, so they move to the
// sub-page that shows; the board shows that sub-page's preview, in the
// pressed state while the left button is held on it on xml点击渐变. The grid
// is filled once at start-up: the table is parsed on its loader thread and
// the rows are written on the UI thread. A grid cell gives its colour to the
// sub-page that shows.
#include <QObject>
#include <optional>
#include <utility>
#include <vector>

#include "tools/drawable/DrawableColourTable.h"

class QTableWidget;

namespace tvr {

class DrawingBoard;
class PagedControl;
class PageHost;
class StatusBar;
class XmlBackgroundPage;
class XmlPressedStatePage;

class XmlGeneratorPage : public QObject {
    Q_OBJECT

  public:
    static XmlGeneratorPage& Install(PageHost& host, XmlBackgroundPage& background,
                                     XmlPressedStatePage& pressedState);

    XmlGeneratorPage(PageHost& host, XmlBackgroundPage& background, XmlPressedStatePage& pressedState);
    ~XmlGeneratorPage() override;

    // Writes the parsed rows into the grid; UI thread.
    void FillColourGrid(const std::vector<ColourGridRow>& rows);

    void OnPreviewTabChanged(int index);
    void OnPreviewShapeSelected(int index);
    void OnPreviewBoardMouseDown();
    void OnPreviewBoardMouseUp();
    void OnColourGridCellClicked(int row, int column);
    void OnColourGridCellSelected(int row, int column);

  signals:
    // The grid holds its rows.
    void colourGridLoaded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool showsPressedState() const;
    void RedrawShownPreview();
    void ApplyGridCell(int row, int column);

    XmlBackgroundPage& background_;
    XmlPressedStatePage& pressedState_;
    PagedControl& tabs_;  // 高级选择夹6
    StatusBar& statusBar_;
    DrawingBoard& board_;
    QTableWidget& grid_;
    QWidget& previewArea_;
    QWidget& gridArea_;
    // The grid's current cell when the mouse went down: a click that moves
    // the current cell has already been applied as a cell change.
    std::optional<std::pair<int, int>> currentCellAtPress_;
};

}  // namespace tvr
