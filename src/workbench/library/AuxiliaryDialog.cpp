/*
 * Drives the auxiliary dialog, which is reused for several pages. Each Open method refills its
 * page from the data folder or from the result list, then calls ShowPage, which sets the title,
 * switches 高级选择夹1 and brings the dialog forward. Saving and loading go through the expression-file
 * functions on the data folder. A load writes into the expression form and into the web source
 * state. The sub-text and copy pages read the result page's list model; copyColumns_ maps each
 * copy item back to its column.
 */
#include "workbench/library/AuxiliaryDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "../regex/ui_RegexExpressionPage.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "services/LocalCharset.h"
#include "ui_AuxiliaryDialog.h"
#include "widgets/Clipboard.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "workbench/library/ExpressionFile.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexResultPage.h"
#include "workbench/regex/ResultColumnCopy.h"
#include "workbench/regex/WebSourceState.h"

namespace tvr {
namespace {

constexpr int kFirstGroupColumn = 2;  // 序号, 匹配文本, then the groups

QString TipTitle() { return QStringLiteral("温馨提示:"); }

}  // namespace

AuxiliaryDialog::AuxiliaryDialog(QWidget& owner, Services services)
    : QDialog(&owner),
      ui_(std::make_unique<Ui::AuxiliaryDialog>()),
      owner_(owner),
      services_(std::move(services)) {
    ui_->setupUi(this);
    setFixedSize(size());
    connect(ui_->按钮1, &QPushButton::clicked, this, &AuxiliaryDialog::SaveExpressionFile);
    connect(ui_->列表框1, &QListWidget::itemDoubleClicked, this, &AuxiliaryDialog::LoadExpressionFile);
    connect(ui_->标签5, &QLabel::linkActivated, this, &AuxiliaryDialog::OnOpenDataFolderClicked);
    connect(ui_->列表框2, &QListWidget::itemSelectionChanged, this, &AuxiliaryDialog::OnSubTextSelected);
    connect(ui_->按钮2, &QPushButton::clicked, this, &AuxiliaryDialog::OnModifySubTextClicked);
    connect(ui_->按钮3, &QPushButton::clicked, this, &AuxiliaryDialog::SyncSubTextsToColumns);
    connect(ui_->按钮5, &QPushButton::clicked, this, &AuxiliaryDialog::CopyCheckedResultColumns);
    // The file list is filled once here, and again by OpenLoadPage and after each successful save.
    ListExpressionFiles();
}

AuxiliaryDialog::~AuxiliaryDialog() = default;

void AuxiliaryDialog::ShowPage(const QString& title, QWidget* page) {
    setWindowTitle(title);
    ui_->高级选择夹1->setCurrentWidget(page);
    show();
    // raise and activateWindow bring an already open dialog to the front, since every opener
    // reuses this one dialog.
    raise();
    activateWindow();
}

QWidget& AuxiliaryDialog::JsonArrayTab() { return *ui_->页_json数组; }

QWidget& AuxiliaryDialog::FeedbackTab() { return *ui_->页_提交留言; }

void AuxiliaryDialog::OpenSavePage(const QString& name, const QString& address, const QString& expression) {
    ui_->编辑框_文件名->setText(QStringFromText(CleanExpressionFileName(TextFromQString(name))));
    ui_->编辑框_网址->setText(address);
    ui_->编辑框_表达式->setPlainText(expression);
    ShowPage(QStringLiteral("保存本地表达式"), ui_->页_保存);
}

void AuxiliaryDialog::OpenLoadPage() {
    ListExpressionFiles();
    ShowPage(QStringLiteral("读取本地表达式"), ui_->页_读取);
}

void AuxiliaryDialog::ListExpressionFiles() {
    ui_->列表框1->clear();
    // The list is cleared first so a refill lists no file twice. The tvr:: prefix reaches the free
    // function, which this member's name would otherwise hide.
    for (const Text& name : tvr::ListExpressionFiles(services_.dataFolder)) {
        ui_->列表框1->addItem(QStringFromText(name));
    }
}

void AuxiliaryDialog::SaveExpressionFile() {
    const Text name = TextFromQString(ui_->编辑框_文件名->text());
    // An empty name only returns the focus to the name box, with no message.
    if (name.empty()) {
        ui_->编辑框_文件名->setFocus();
        return;
    }
    if (!IsSafeExpressionFileName(name)) {
        services_.dialogs.ShowMessage(this, QStringLiteral("系统提示:"),
                                      QStringLiteral("文件名不能含有 / \\ ] .. 或控制字符！"),
                                      MessageIcon::Error);
        ui_->编辑框_文件名->setFocus();
        return;
    }
    const ExpressionFile file{name, TextFromQString(ui_->编辑框_网址->text()),
                              TextFromBoxText(ui_->编辑框_表达式->toPlainText()),
                              TextFromBoxText(ui_->编辑框_备注->toPlainText())};
    const QString folder = QString::fromStdString(services_.dataFolder.string()) + QLatin1Char('/');
    // Only Saved goes on to the success message; every other result shows an error and returns.
    switch (tvr::SaveExpressionFile(services_.dataFolder, file)) {
        case ExpressionSaveResult::Saved:
            break;
        case ExpressionSaveResult::NameTooLong: {
            // The file system's limit counts the bytes of the name on disk (UTF-8).
            const qsizetype used = ui_->编辑框_文件名->text().toUtf8().size() + 4;
            services_.dialogs.ShowMessage(
                this, QStringLiteral("系统提示:"),
                QStringLiteral(
                    "表达式保存失败！\n文件名太长了：文件名加上.ini最多%1个字节（一个汉字占3个字节），"
                    "现在是%2个字节。\n请把文件名改短一些再保存。")
                    .arg(FileNameByteLimit(services_.dataFolder))
                    .arg(used),
                MessageIcon::Error);
            ui_->编辑框_文件名->setFocus();
            return;
        }
        case ExpressionSaveResult::UnsafeName:
        case ExpressionSaveResult::WriteFailed:
            services_.dialogs.ShowMessage(this, QStringLiteral("系统提示:"),
                                          QStringLiteral("表达式保存失败！\n无法写入") + folder,
                                          MessageIcon::Error);
            return;
    }
    services_.dialogs.ShowMessage(
        this, TipTitle(),
        QStringLiteral("表达式保存成功！\n已保存到") + folder + QStringFromText(name) +
            QStringLiteral(".ini\n该文档可以发给朋友,让朋友移动到") + folder +
            QStringLiteral(",然后在【正则调试】里菜单条里有个打开文件,点击操作即可！"),
        MessageIcon::Information);
    ListExpressionFiles();
}

void AuxiliaryDialog::LoadExpressionFile() {
    QListWidgetItem* item = ui_->列表框1->currentItem();
    if (item == nullptr) return;
    // The dialog is hidden first and messages are parented to owner_, so they appear over the main
    // window.
    hide();
    const std::optional<ExpressionFile> file =
        tvr::LoadExpressionFile(services_.dataFolder, TextFromQString(item->text()));
    if (!file) {
        services_.dialogs.ShowMessage(&owner_, QStringLiteral("系统提示:"),
                                      QStringLiteral("读取失败：") + item->text(), MessageIcon::Error);
        close();
        return;
    }
    services_.dialogs.ShowMessage(&owner_, TipTitle(), BoxTextFromText(file->note), MessageIcon::Information);
    services_.expression.ui().编辑框_表达式->setPlainText(BoxTextFromText(file->expression));
    services_.webSource.offeredAddress = file->address;
    // askAndFetchPageSource may be empty; then nothing is fetched and the address stays only
    // offered.
    if (services_.askAndFetchPageSource) services_.askAndFetchPageSource();
    close();
}

// Joining an empty part gives the folder path with a trailing separator.
void AuxiliaryDialog::OnOpenDataFolderClicked() { services_.desktop.OpenPath(services_.dataFolder / ""); }

void AuxiliaryDialog::OpenSubTextEditor() {
    ui_->列表框2->clear();
    const ReportListModel& rows = services_.results.list().rows();
    // Only group columns are listed, so list item k stands for column kFirstGroupColumn + k. With
    // 4 columns, the items stand for columns 2 and 3.
    for (int column = kFirstGroupColumn; column < rows.columnCount(); ++column) {
        ui_->列表框2->addItem(rows.columnTitle(column));
    }
    ShowPage(QStringLiteral("编辑子文本"), ui_->页_编辑子文本);
}

void AuxiliaryDialog::OnSubTextSelected() {
    if (QListWidgetItem* item = ui_->列表框2->currentItem()) ui_->编辑框_子文本->setText(item->text());
}

void AuxiliaryDialog::OnModifySubTextClicked() {
    if (QListWidgetItem* item = ui_->列表框2->currentItem()) item->setText(ui_->编辑框_子文本->text());
}

void AuxiliaryDialog::SyncSubTextsToColumns() {
    ReportListModel& rows = services_.results.list().rows();
    for (int k = 0; k < ui_->列表框2->count(); ++k) {
        const int column = kFirstGroupColumn + k;
        // Items beyond the model's current columns are skipped, which keeps the sync within range.
        if (column < rows.columnCount()) rows.setColumnTitle(column, ui_->列表框2->item(k)->text());
    }
    services_.dialogs.ShowMessage(this, TipTitle(), QStringLiteral("同步完毕！"), MessageIcon::Information);
    close();
}

void AuxiliaryDialog::OpenCopyOperations() {
    ui_->选择列表框1->clear();
    copyColumns_.clear();
    const ReportListModel& rows = services_.results.list().rows();
    std::vector<Text> titles;
    for (int column = 0; column < rows.columnCount(); ++column)
        titles.push_back(TextFromQString(rows.columnTitle(column)));
    // CopyableColumns chooses, from all the titles, which columns to offer. Each item's model
    // column is stored in copyColumns_ at the same position as the item.
    for (const CopyableColumn& column : CopyableColumns(titles)) {
        auto* item = new QListWidgetItem(QStringFromText(column.title), ui_->选择列表框1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        copyColumns_.push_back(column.column);
    }
    ShowPage(QStringLiteral("正则匹配结果---复制操作"), ui_->页_复制操作);
}

void AuxiliaryDialog::CopyCheckedResultColumns() {
    std::vector<int> columns;
    for (int i = 0; i < ui_->选择列表框1->count(); ++i) {
        if (ui_->选择列表框1->item(i)->checkState() == Qt::Checked)
            columns.push_back(copyColumns_[static_cast<std::size_t>(i)]);
    }
    const ReportListModel& model = services_.results.list().rows();
    std::vector<std::vector<Text>> rows;
    rows.reserve(static_cast<std::size_t>(model.rowCount()));
    // Every cell of every row is read out of the model. JoinResultColumns then builds the text
    // from the ticked columns and the text of 编辑框1.
    for (int row = 0; row < model.rowCount(); ++row) {
        std::vector<Text> cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells.push_back(TextFromQString(model.cellText(row, column)));
        }
        rows.push_back(std::move(cells));
    }
    const Text joined = JoinResultColumns(rows, columns, TextFromQString(ui_->编辑框1->text()));
    // The success message appears only when PutOnClipboard reports success; otherwise nothing is
    // said.
    if (PutOnClipboard(QStringFromText(joined))) {
        services_.dialogs.ShowMessage(this, TipTitle(), QStringLiteral("复制成功！"),
                                      MessageIcon::Information);
    }
}

}  // namespace tvr
