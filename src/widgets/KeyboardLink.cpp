/*
 * Gives a label keyboard activation through an event filter the label owns. Space, Return or
 * Enter, with the keypad allowed but no other modifier, triggers it. The filter then either emits
 * linkActivated with the first anchor found by parsing the label's text as HTML, or sends a left
 * press and release to the label's centre. MakeKeyboardLink marks the label with a property, so
 * calling it again adds no second filter.
 */
#include "widgets/KeyboardLink.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTextFragment>

namespace tvr {
namespace {

// The first anchor's target of a rich-text label; null when it has none.
QString FirstAnchor(const QLabel& label) {
    // Plain text, and automatic text that Qt does not judge to be rich, has no anchors.
    if (label.textFormat() == Qt::PlainText ||
        (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text())))
        return QString();
    QTextDocument document;
    document.setHtml(label.text());
    // Blocks and fragments are walked in document order, so the first anchor in reading order
    // wins.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isAnchor())
                return fragment.fragment().charFormat().anchorHref();
    return QString();
}

void SendLeftButton(QLabel& label, QEvent::Type type) {
    const QPointF centre = QRectF(label.rect()).center();
    // The press reports the left button as held; the release reports no button held, as a real
    // release does.
    QMouseEvent event(type, centre, label.mapToGlobal(centre), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the event at once, so the label's own mouse handling runs before Activate
    // returns.
    QCoreApplication::sendEvent(&label, &event);
}

class LinkKeys : public QObject {
  public:
    // The filter is the label's child, so it is deleted with the label.
    explicit LinkKeys(QLabel& label) : QObject(&label), label_(label) { label.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &label_ || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool activates =
            key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Other keys, and these keys with Ctrl, Shift or Alt, go on to the label as usual.
        if (!activates || (key->modifiers() & ~Qt::KeypadModifier))
            return QObject::eventFilter(watched, event);
        // Repeats from a held key are swallowed without acting, so holding Space activates only
        // once.
        if (!key->isAutoRepeat()) Activate();
        return true;
    }

  private:
    void Activate() {
        if (const QString anchor = FirstAnchor(label_); !anchor.isNull()) {
            emit label_.linkActivated(anchor);
            return;
        }
        SendLeftButton(label_, QEvent::MouseButtonPress);
        SendLeftButton(label_, QEvent::MouseButtonRelease);
    }

    QLabel& label_;
};

}  // namespace

void MakeKeyboardLink(QLabel& label) {
    static const char* const kMade = "tvrKeyboardLink";
    if (label.property(kMade).toBool()) return;
    label.setProperty(kMade, true);
    label.setFocusPolicy(Qt::TabFocus);
    new LinkKeys(label);
}

}  // namespace tvr
