#include "widgets/StatusBar.h"

#include <QPainter>
#include <QThread>

namespace tvr {

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {}

void StatusBar::setPartText(int part, const QString& text) {
    if (part < 0 || part >= kPartCount) return;
    if (QThread::currentThread() == thread()) {
        {
            // A value still waiting in the mailbox is older than this one.
            std::lock_guard lock(mailboxMutex_);
            pending_[static_cast<std::size_t>(part)].reset();
        }
        Apply(part, text);
        return;
    }
    std::lock_guard lock(mailboxMutex_);
    pending_[static_cast<std::size_t>(part)] = text;
    if (!applyQueued_) {
        applyQueued_ = true;
        QMetaObject::invokeMethod(this, &StatusBar::ApplyPending, Qt::QueuedConnection);
    }
}

void StatusBar::ApplyPending() {
    std::array<std::optional<QString>, kPartCount> taken;
    {
        std::lock_guard lock(mailboxMutex_);
        taken.swap(pending_);
        applyQueued_ = false;
    }
    for (int part = 0; part < kPartCount; ++part)
        if (const auto& text = taken[static_cast<std::size_t>(part)]) Apply(part, *text);
}

void StatusBar::Apply(int part, const QString& text) {
    QString& slot = texts_[static_cast<std::size_t>(part)];
    if (slot == text) return;
    slot = text;
    update(partRect(part));
    emit partTextChanged(part, text);
}

QString StatusBar::partText(int part) const {
    if (part < 0 || part >= kPartCount) return {};
    return texts_[static_cast<std::size_t>(part)];
}

void StatusBar::setPartIcon(int part, const QPixmap& icon) {
    if (part < 0 || part >= kPartCount) return;
    icons_[static_cast<std::size_t>(part)] = icon;
    update(partRect(part));
}

QRect StatusBar::partRect(int part) const {
    int left = 0;
    for (int i = 0; i < part; ++i) left += kPartWidths[static_cast<std::size_t>(i)];
    return QRect(left, 0, kPartWidths[static_cast<std::size_t>(part)], height());
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(24, 26, 42));
    for (int part = 0; part < kPartCount; ++part) {
        QRect area = partRect(part).adjusted(4, 0, -4, 0);
        const QPixmap& icon = icons_[static_cast<std::size_t>(part)];
        if (!icon.isNull()) {
            const QSize iconSize = icon.deviceIndependentSize().toSize().boundedTo(QSize(16, 16));
            QRect iconRect(QPoint(area.left(), area.top() + (area.height() - iconSize.height()) / 2),
                           iconSize);
            painter.drawPixmap(iconRect, icon);
            area.setLeft(iconRect.right() + 5);
        }
        painter.setPen(QColor(230, 232, 240));
        const QString shown = painter.fontMetrics().elidedText(texts_[static_cast<std::size_t>(part)],
                                                               Qt::ElideRight, area.width());
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
        if (part + 1 < kPartCount) {
            painter.setPen(QColor(70, 74, 100));
            const int x = partRect(part).right();
            painter.drawLine(x, 3, x, height() - 4);
        }
    }
}

}  // namespace tvr
