/*
 * A fixed-size dialog that collects batch log lines in a list and hands them back in order. Open
 * shows it modelessly and brings it to the front.
 */
#include "tools/BatchLogWindow.h"

#include <QListWidget>
#include <QScrollBar>

#include "ui_BatchLogWindow.h"

namespace tvr {

BatchLogWindow::BatchLogWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::BatchLogWindow>()) {
    ui_->setupUi(this);
    // Locks the size the form gave it.
    setFixedSize(size());
}

BatchLogWindow::~BatchLogWindow() = default;

void BatchLogWindow::Open() {
    show();
    raise();
}

void BatchLogWindow::AddLine(const QString& line) {
    QListWidget& list = *ui_->列表框1;
    // Follow the newest line unless the user has scrolled up to read.
    const bool atEnd =
        list.count() == 0 || list.verticalScrollBar()->value() == list.verticalScrollBar()->maximum();
    // atEnd is read before the add, since the new item raises the scroll maximum. An empty list
    // counts as being at the end.
    list.addItem(line);
    if (atEnd) list.scrollToBottom();
}

QStringList BatchLogWindow::lines() const {
    QStringList texts;
    const QListWidget& list = *ui_->列表框1;
    texts.reserve(list.count());
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
}

}  // namespace tvr
