#pragma once
// The window 快捷-表达式编辑: edits the four quick expressions of the snippet
// toolbar. It reads the settings each time it opens; "确 认" writes all four,
// then tells the owner to rebuild the toolbar (a text the user left alone as
// it was read, byte for byte). The window stays open.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "app/RestoredValue.h"
#include "services/Text.h"

namespace Ui {
class QuickExpressionWindow;
}

namespace tvr {

class AppSettings;
class Dialogs;

class QuickExpressionWindow : public QDialog {
    Q_OBJECT

  public:
    using SnippetsSaved = std::function<void(const std::array<Text, 4>&)>;

    QuickExpressionWindow(QWidget& owner, const AppSettings& settings, Dialogs& dialogs, SnippetsSaved saved);
    ~QuickExpressionWindow() override;

    void LoadQuickExpressions();
    void SaveQuickExpressions();

  private:
    std::unique_ptr<Ui::QuickExpressionWindow> ui_;
    const AppSettings& settings_;
    Dialogs& dialogs_;
    SnippetsSaved saved_;
    std::array<RestoredValue, 4> read_;
};

}  // namespace tvr
