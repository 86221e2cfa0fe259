#pragma once
// The toolbox page 画图: draws an interface background on the board 画板1,
// a gradient of two to five colours in bands or single-colour rows stepping
// down, sized and placed by four boxes, and saves it as a JPEG under 画UI of
// the program folder.
#include <QObject>
#include <filesystem>
#include <memory>
#include <vector>

class QColor;
class QLabel;

namespace Ui {
class DrawingPage;
}

namespace tvr {

class Desktop;
class PageHost;
class StatusBar;

class DrawingPage : public QObject {
    Q_OBJECT

  public:
    static DrawingPage& Install(PageHost& host);

    explicit DrawingPage(PageHost& host);
    ~DrawingPage() override;

    void OnBoardLeftChanged();
    void OnBoardTopChanged();
    void OnBoardWidthChanged();
    void OnBoardHeightChanged();
    void OnBoardStyleSelected();
    void OnBoardDirectionSelected();
    void RedrawDrawingBoard();
    void SaveSketchBoardJpeg();

    // The folder pictures are saved in.
    std::filesystem::path sketchFolder() const { return sketchFolder_; }

  private:
    bool multiColour() const;
    // The colours of the gradient for `ticked` ticked optional boxes.
    std::vector<QColor> GradientColours(int ticked) const;
    void DrawSingleColourRows();

    std::unique_ptr<Ui::DrawingPage> ui_;
    StatusBar& statusBar_;
    Desktop& desktop_;
    std::filesystem::path sketchFolder_;
};

}  // namespace tvr
