/*
 * One popup menu with one action serves two lists. Opening the menu from a list sets the action's
 * caption, and the copy handler later reads that caption back to choose the list to copy from. The
 * copied text goes to the clipboard, and the outcome goes to part 1 of the status bar.
 */
#include "workbench/extract/ResultTextMenu.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>

#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
constexpr int kTextColumn = 1;

const QString& ExtractionCaption() {
    static const QString caption = QStringLiteral("复制选中文本");
    return caption;
}

}  // namespace

ResultTextMenu::ResultTextMenu(StatusBar& statusBar, ReportList& extractionList)
    : statusBar_(statusBar), extractionList_(extractionList) {
    // Parented to the extraction list, so Qt deletes the menu along with that list; this class
    // keeps only raw pointers.
    menu_ = new QMenu(QStringLiteral("取文本"), &extractionList);
    menu_->setObjectName(QStringLiteral("取文本"));
    item_ = menu_->addAction(QStringLiteral("复制文本"));
    item_->setObjectName(QStringLiteral("复制文本"));
    connect(item_, &QAction::triggered, this, &ResultTextMenu::OnCopyResultTextClicked);
}

ResultTextMenu::~ResultTextMenu() = default;

void ResultTextMenu::OnExtractListRightClicked() { PopUpFor(&extractionList_, ExtractionCaption()); }

void ResultTextMenu::OnSplitListRightClicked() { PopUpFor(splitList_, QStringLiteral("复制选中分割文本")); }

void ResultTextMenu::PopUpFor(const ReportList* list, const QString& caption) {
    // Opens no menu when the list has no current row, nor for the split list before SetSplitList
    // has been called.
    if (!list || list->currentRow() < 0) return;
    item_->setText(caption);
    menu_->popup(QCursor::pos());
}

void ResultTextMenu::OnCopyResultTextClicked() {
    // Only the exact extraction caption selects the extraction list; any other caption, including
    // the split one, selects splitList_.
    const ReportList* list = item_->text() == ExtractionCaption() ? &extractionList_ : splitList_;
    if (!list) return;
    const int row = list->currentRow();
    if (row < 0) return;
    const QString text = list->rows().cellText(row, kTextColumn);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard) clipboard->setText(text);
    // Success is judged by reading the clipboard back, so a missing clipboard, or one that does
    // not hold the text, reports failure.
    const bool copied = clipboard && clipboard->text() == text;
    statusBar_.setPartText(kStatusPart,
                           copied ? QStringLiteral("复制成功！") + text : QStringLiteral("复制失败！"));
}

}  // namespace tvr
