#include "tools/files/BatchLogWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollBar>

#include "ui_BatchLogWindow.h"
#include "widgets/KeyboardAccess.h"

namespace tvr {
namespace {

// Room for the window manager's border and title bar around the list.
constexpr QSize kFrameAllowance(8, 32);
// The output folder's row below the list: three lines of text.
constexpr int kResultRowHeight = 60;

}  // namespace

BatchLogWindow::BatchLogWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::BatchLogWindow>()) {
    ui_->setupUi(this);
    connect(ui_->按钮_打开文件夹, &QPushButton::clicked, this, &BatchLogWindow::openFolderClicked);
    ShowResultFolder(QString());
    MakeKeyboardUsable(*this);
}

BatchLogWindow::~BatchLogWindow() = default;

void BatchLogWindow::Open(const QRect& fallbackArea) {
    if (!placed_) {
        // First shown beside its owner, or else in the lower right of
        // `fallbackArea`, so that it does not hide the controls that started
        // the batch; after that it stays where the user put it.
        placed_ = true;
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (owner && owner->screen()) {
            const QSize frame = size() + kFrameAllowance;
            const QRect screen = owner->screen()->availableGeometry();
            const QRect beside(QPoint(owner->frameGeometry().right() + 8, owner->frameGeometry().top()),
                               frame);
            if (screen.contains(beside))
                move(beside.topLeft());
            else if (!fallbackArea.isEmpty())
                move(fallbackArea.bottomRight() - QPoint(frame.width(), frame.height()));
        }
    }
    show();
    raise();
}

void BatchLogWindow::AddLine(const QString& line) { AddLines(QStringList{line}); }

void BatchLogWindow::AddLines(const QStringList& lines) {
    if (lines.isEmpty()) return;
    QListWidget& list = *ui_->列表框1;
    // Follow the newest line unless the user has scrolled up to read.
    const bool atEnd =
        list.count() == 0 || list.verticalScrollBar()->value() == list.verticalScrollBar()->maximum();
    list.addItems(lines);
    if (atEnd) list.scrollToBottom();
}

void BatchLogWindow::ShowResultFolder(const QString& folder) {
    const bool shown = !folder.isEmpty();
    QLabel& label = *ui_->标签_结果文件夹;
    label.setText(folder);
    label.setToolTip(folder);
    label.setVisible(shown);
    ui_->按钮_打开文件夹->setVisible(shown);
    const QListWidget& list = *ui_->列表框1;
    setFixedSize(list.width(), list.height() + (shown ? kResultRowHeight : 0));
    if (shown) ui_->按钮_打开文件夹->setFocus();
}

void BatchLogWindow::ShowResultFolderNotOpened(const QString& note) {
    QLabel& label = *ui_->标签_结果文件夹;
    if (!label.text().endsWith(note)) label.setText(label.text() + note);
}

QStringList BatchLogWindow::lines() const {
    QStringList texts;
    const QListWidget& list = *ui_->列表框1;
    texts.reserve(list.count());
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
}

}  // namespace tvr
