/*
 * Keeps each part's text, detail and icon and paints the parts left to right, each text cut with
 * an ellipsis. Set routes a text: on the widget's own thread it goes straight to Show, from any
 * other thread into a per-part mailbox under a mutex, drained by one queued ApplyPending call.
 * Show lets a background text into the message part only once the last user text has been up for
 * the hold time, parking it meanwhile behind a single-shot timer. Apply stores the text and
 * repaints and signals only when the text changed.
 */
#include "widgets/StatusBar.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStringList>
#include <QThread>
#include <QToolTip>

#include "widgets/QtText.h"

namespace tvr {
namespace {

// A status may carry a text of megabytes (a copied selection, a search
// text): only its head is measured and shown, as laying out the whole text
// would stop the window for seconds. No part is this many pixels wide, and a
// character is at least one pixel.
constexpr qsizetype kShownCharacters = 2000;
// The tooltip shows a long text up to this many characters.
constexpr qsizetype kToolTipCharacters = 4000;

// Per thread, so a BackgroundScope on a worker marks only that worker's texts; a counter lets
// scopes nest.
thread_local int backgroundDepth = 0;

}  // namespace

StatusBar::BackgroundScope::BackgroundScope() { ++backgroundDepth; }
StatusBar::BackgroundScope::~BackgroundScope() { --backgroundDepth; }
bool StatusBar::InBackground() { return backgroundDepth > 0; }

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    backgroundHoldTimer_.setSingleShot(true);
    backgroundHoldTimer_.setTimerType(Qt::PreciseTimer);
    connect(&backgroundHoldTimer_, &QTimer::timeout, this, &StatusBar::OnBackgroundHoldEnded);
}

// The background flag is read here on the calling thread, before the text may cross to the UI
// thread, where InBackground would describe the UI thread instead.
void StatusBar::setPartText(int part, const QString& text) { Set(part, {text, {}, InBackground()}); }

void StatusBar::ShowMessage(const QString& text, const QString& detail) {
    Set(kMessagePart, {text, detail, InBackground()});
}

void StatusBar::Set(int part, Message message) {
    if (part < 0 || part >= kPartCount) return;
    if (QThread::currentThread() == thread()) {
        {
            // A value still waiting in the mailbox is older than this one.
            std::lock_guard lock(mailboxMutex_);
            // Without this reset a later ApplyPending would show the older mailbox text over this
            // one.
            pending_[static_cast<std::size_t>(part)].reset();
        }
        Show(part, message);
        return;
    }
    std::lock_guard lock(mailboxMutex_);
    pending_[static_cast<std::size_t>(part)] = std::move(message);
    // Only the first text since the last drain posts a call; later ones replace their part's slot,
    // so a burst of updates from a worker costs one queued call and shows the latest text of each
    // part.
    if (!applyQueued_) {
        applyQueued_ = true;
        QMetaObject::invokeMethod(this, &StatusBar::ApplyPending, Qt::QueuedConnection);
    }
}

void StatusBar::ApplyPending() {
    std::array<std::optional<Message>, kPartCount> taken;
    {
        std::lock_guard lock(mailboxMutex_);
        // Swapped out under the lock and shown outside it, so painting and signal handlers never
        // run with the mutex held; clearing applyQueued_ here lets the next Set post a new call.
        taken.swap(pending_);
        applyQueued_ = false;
    }
    for (int part = 0; part < kPartCount; ++part)
        if (const auto& message = taken[static_cast<std::size_t>(part)]) Show(part, *message);
}

void StatusBar::Show(int part, const Message& message) {
    if (part != kMessagePart) {
        Apply(part, message);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!message.background) {
        userTextShownAt_ = now;
        // A background text still held waits for this text's time too.
        if (heldBackground_) backgroundHoldTimer_.start(backgroundHold_);
        Apply(part, message);
        return;
    }
    // With no recent user text heldUntil is now and the text shows at once. With the 5000 ms hold,
    // a user text at t=0 and a background text at t=1200 ms, the text is held and the timer set
    // for 3800 ms.
    const auto heldUntil = userTextShownAt_ ? *userTextShownAt_ + backgroundHold_ : now;
    if (now < heldUntil) {
        // A newer background text replaces one still held, so only the latest waits.
        heldBackground_ = message;
        // Rounded up so the timer is not set shorter than the remaining hold.
        backgroundHoldTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(heldUntil - now));
        return;
    }
    // Drops any older held text, so a timer still running will not later show it over this one.
    heldBackground_.reset();
    Apply(part, message);
}

void StatusBar::OnBackgroundHoldEnded() {
    // The user's text has had its time, even if the timer ran a little early.
    userTextShownAt_.reset();
    if (!heldBackground_) return;
    const Message message = std::move(*heldBackground_);
    heldBackground_.reset();
    Apply(kMessagePart, message);
}

void StatusBar::Apply(int part, const Message& message) {
    Message& slot = messages_[static_cast<std::size_t>(part)];
    // The detail is taken even when the text is the same, so a repeated text with a new detail
    // changes the tooltip without a repaint or signal.
    slot.detail = message.detail;
    if (slot.text == message.text) return;
    slot.text = message.text;
    update(partRect(part));
    emit partTextChanged(part, message.text);
}

void StatusBar::RestorePartText(int part, const QString& shown, const QString& earlier) {
    // Compares with what shows now, so a text set in between is left in place.
    if (partText(part) == shown) setPartText(part, earlier);
}

QString StatusBar::partText(int part) const {
    if (part < 0 || part >= kPartCount) return {};
    return messages_[static_cast<std::size_t>(part)].text;
}

QString StatusBar::partDetail(int part) const {
    if (part < 0 || part >= kPartCount) return {};
    return messages_[static_cast<std::size_t>(part)].detail;
}

QString StatusBar::partToolTip(int part) const {
    if (part < 0 || part >= kPartCount) return {};
    const Message& message = messages_[static_cast<std::size_t>(part)];
    QStringList lines;
    const QString head = ShownHead(message.text, kToolTipCharacters);
    // The text line is added only when it is cut: longer than the tooltip head, or wider than the
    // text area in the widget's font; with neither a cut text nor a detail the tooltip is empty.
    if (head.size() != message.text.size() || fontMetrics().horizontalAdvance(head) > TextArea(part).width())
        lines << head;
    if (!message.detail.isEmpty()) lines << message.detail;
    return lines.join(QLatin1Char('\n'));
}

bool StatusBar::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    for (int part = 0; part < kPartCount; ++part) {
        if (!partRect(part).contains(at)) continue;
        const QString tip = partToolTip(part);
        // An empty tooltip ends the search and falls through to hiding any tooltip already shown.
        if (tip.isEmpty()) break;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this, partRect(part));
        return true;
    }
    QToolTip::hideText();
    // Marked as unhandled, so Qt may offer the tooltip event to the parent widget.
    event->ignore();
    return true;
}

void StatusBar::setPartIcon(int part, const QPixmap& icon) {
    if (part < 0 || part >= kPartCount) return;
    icons_[static_cast<std::size_t>(part)] = icon;
    update(partRect(part));
}

QRect StatusBar::partRect(int part) const {
    int left = 0;
    // Parts sit side by side from x 0 at fixed widths: part 1 spans x 60 to 447 and part 2 starts
    // at 448.
    for (int i = 0; i < part; ++i) left += kPartWidths[static_cast<std::size_t>(i)];
    return QRect(left, 0, kPartWidths[static_cast<std::size_t>(part)], height());
}

// The part's rectangle without its margins and its icon.
QRect StatusBar::TextArea(int part) const {
    // 4-pixel margins on each side; an icon takes its width plus a 5-pixel gap from the left, so a
    // 16-pixel icon in part 0 leaves text from x 25 to x 55.
    QRect area = partRect(part).adjusted(4, 0, -4, 0);
    if (!icons_[static_cast<std::size_t>(part)].isNull())
        area.setLeft(area.left() + IconSize(part).width() + 5);
    return area;
}

QSize StatusBar::IconSize(int part) const {
    // The logical size, so a high-DPI pixmap is not drawn at double size, capped at 16×16.
    return icons_[static_cast<std::size_t>(part)].deviceIndependentSize().toSize().boundedTo(QSize(16, 16));
}

void StatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(24, 26, 42));
    for (int part = 0; part < kPartCount; ++part) {
        const QRect area = TextArea(part);
        const QPixmap& icon = icons_[static_cast<std::size_t>(part)];
        if (!icon.isNull()) {
            const QSize iconSize = IconSize(part);
            // Drawn in the gap TextArea left: 5 pixels left of the text, centred vertically.
            const QRect iconRect(QPoint(area.left() - iconSize.width() - 5,
                                        area.top() + (area.height() - iconSize.height()) / 2),
                                 iconSize);
            painter.drawPixmap(iconRect, icon);
        }
        painter.setPen(QColor(230, 232, 240));
        // The head is cut first so elidedText measures at most kShownCharacters characters.
        const QString shown = painter.fontMetrics().elidedText(
            ShownHead(messages_[static_cast<std::size_t>(part)].text, kShownCharacters), Qt::ElideRight,
            area.width());
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
        if (part + 1 < kPartCount) {
            painter.setPen(QColor(70, 74, 100));
            // A separator on the right edge of every part but the last, 3 pixels short of the top
            // and bottom.
            const int x = partRect(part).right();
            painter.drawLine(x, 3, x, height() - 4);
        }
    }
}

}  // namespace tvr
