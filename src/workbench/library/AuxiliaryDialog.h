#pragma once
// The small dialog with the pages 保存 and 读取 (expression files in the data
// folder), 编辑子文本 (renaming the result list's group columns) and 复制操作
// (copying ticked result columns). One dialog, owned by the main window and
// reused: each opener sets the title and the page and fills that page anew,
// so no entry is listed twice.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "services/Text.h"

class QListWidgetItem;

namespace Ui {
class AuxiliaryDialog;
}

namespace tvr {

class Desktop;
class Dialogs;
class RegexExpressionForm;
class RegexResultPage;
struct WebSourceState;

class AuxiliaryDialog : public QDialog {
    Q_OBJECT

  public:
    struct Services {
        std::filesystem::path dataFolder;
        Dialogs& dialogs;
        Desktop& desktop;
        RegexExpressionForm& expression;  // receives a loaded expression
        RegexResultPage& results;
        WebSourceState& webSource;
        std::function<void()> askAndFetchPageSource;  // offers the address, fetches on consent
    };

    AuxiliaryDialog(QWidget& owner, Services services);
    ~AuxiliaryDialog() override;

    void OpenSavePage(const QString& name, const QString& address, const QString& expression);
    void OpenLoadPage();
    void OpenSubTextEditor();
    void OpenCopyOperations();
    // The pages json数组 and 提交留言, whose forms other pages own and the
    // composition root places, and a way to show one of the pages under a title.
    QWidget& JsonArrayTab();
    QWidget& FeedbackTab();
    void ShowTab(const QString& title, QWidget& tab) { ShowPage(title, &tab); }

    void ListExpressionFiles();
    void SaveExpressionFile();
    void LoadExpressionFile();
    void OnOpenDataFolderClicked();
    void OnSubTextSelected();
    void OnModifySubTextClicked();
    void SyncSubTextsToColumns();
    void CopyCheckedResultColumns();

  private:
    void ShowPage(const QString& title, QWidget* page);

    std::unique_ptr<Ui::AuxiliaryDialog> ui_;
    QWidget& owner_;
    Services services_;
    std::vector<int> copyColumns_;  // the result-list column of each item of 选择列表框1
};

}  // namespace tvr
