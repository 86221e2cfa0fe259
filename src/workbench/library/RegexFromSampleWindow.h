#pragma once
// The window 帮我生成-表达式: turns an HTML sample into an expression and
// copies the result.
#include <QDialog>
#include <memory>

namespace Ui {
class RegexFromSampleWindow;
}

namespace tvr {

class Dialogs;

class RegexFromSampleWindow : public QDialog {
    Q_OBJECT

  public:
    RegexFromSampleWindow(QWidget& owner, Dialogs& dialogs);
    ~RegexFromSampleWindow() override;

    void OnGenerateFromSampleClicked();
    void OnCopySampleResultClicked();

  private:
    std::unique_ptr<Ui::RegexFromSampleWindow> ui_;
    Dialogs& dialogs_;
};

}  // namespace tvr
