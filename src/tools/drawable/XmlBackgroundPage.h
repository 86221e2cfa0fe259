#pragma once
// The sub-page xml背景 of the drawable generator (高级选择夹6 page 0): the
// options of a background drawable, their enabling rules, the hidden colour
// texts xml颜色值_1..5, the background preview on the shared board and the
// "生成XML" button. Its form also carries the controls that both sub-pages
// share (the preview board with its shape list, the colour grid); the
// generator page moves them to the sub-page that shows.
#include <QObject>
#include <array>
#include <cstdint>
#include <memory>

#include "tools/drawable/DrawableOptions.h"

class QLineEdit;

namespace Ui {
class XmlBackgroundPage;
}

namespace tvr {

class ColourPicker;
class Dialogs;
class DrawingBoard;
class PageHost;
struct RestoredSettings;

class XmlBackgroundPage : public QObject {
    Q_OBJECT

  public:
    static XmlBackgroundPage& Install(PageHost& host);

    explicit XmlBackgroundPage(PageHost& host);
    ~XmlBackgroundPage() override;

    Ui::XmlBackgroundPage& ui() const { return *ui_; }
    QWidget& form() const { return *form_; }
    DrawingBoard& board() const;
    const BackgroundDrawableOptions& options() const { return options_; }

    // Draws the background drawable on the board.
    void DrawBackgroundPreview();
    // A colour picked in the grid goes to the colour that 组合框12 names;
    // the preview is redrawn either way.
    void ApplyGridColour(std::int32_t colour);

    void OnStartColourChanged(std::int32_t colour);
    void OnMiddleColourChanged(std::int32_t colour);
    void OnEndColourChanged(std::int32_t colour);
    void OnBorderColourChanged(std::int32_t colour);
    void OnShadowColourChanged(std::int32_t colour);
    void OnGradientAngleSelected(int index);
    void OnRadiusSelected(int index);
    void OnCornerModeSelected(int index);
    void OnMiddleToggled(bool ticked);
    void OnBorderToggled(bool ticked);
    void OnShadowToggled(bool ticked);
    void SaveDrawableXml();

  private:
    void SetColour(BackgroundColourSlot slot, std::int32_t colour);
    void ShowColourText(BackgroundColourSlot slot);
    void ApplyEnabling();
    void ApplyRestoredSettings(const RestoredSettings& restored);

    std::unique_ptr<Ui::XmlBackgroundPage> ui_;
    QWidget* form_ = nullptr;
    Dialogs& dialogs_;
    BackgroundDrawableOptions options_;
    std::array<ColourPicker*, 5> pickers_{};
    std::array<QLineEdit*, 5> colourTexts_{};
};

}  // namespace tvr
