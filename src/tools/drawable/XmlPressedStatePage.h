#pragma once
// The sub-page xml点击渐变 of the drawable generator (高级选择夹6 page 1):
// the options of a pressed-state selector (normal and pressed colours,
// borders, radius, corners, direction), their enabling rule, the selector
// preview in its normal or pressed state on the shared board, and the
// "生成XML" button.
#include <QObject>
#include <cstdint>
#include <memory>

#include "tools/drawable/DrawableOptions.h"

namespace Ui {
class XmlPressedStatePage;
}

namespace tvr {

class Dialogs;
class DrawingBoard;
class PageHost;

class XmlPressedStatePage : public QObject {
    Q_OBJECT

  public:
    enum class State { Normal, Pressed };

    // `board` is the preview board that both sub-pages share.
    static XmlPressedStatePage& Install(PageHost& host, DrawingBoard& board);

    XmlPressedStatePage(PageHost& host, DrawingBoard& board);
    ~XmlPressedStatePage() override;

    Ui::XmlPressedStatePage& ui() const { return *ui_; }
    QWidget& form() const { return *form_; }
    const SelectorDrawableOptions& options() const { return options_; }

    void RedrawSelectorPreview() { DrawSelectorPreview(State::Normal); }
    void DrawSelectorPreview(State state);
    // A colour picked in the grid goes to the colour that 组合框15 names
    // (nothing for its "-" item); the preview is redrawn either way.
    void ApplyGridColour(std::int32_t colour);

    void OnPressedDirectionSelected(int index);
    void OnRadiusSelected(int index);
    void OnCornerModeSelected(int index);
    void OnNormalBorderToggled(bool ticked);
    void SaveSelectorXml();

  private:
    void ReadPickerColours();
    void ShowPickerColours();

    std::unique_ptr<Ui::XmlPressedStatePage> ui_;
    QWidget* form_ = nullptr;
    DrawingBoard& board_;
    Dialogs& dialogs_;
    SelectorDrawableOptions options_;
};

}  // namespace tvr
