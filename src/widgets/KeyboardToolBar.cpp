/*
 * Makes a tool bar one Tab stop whose buttons are chosen with the arrow, Home and End keys and
 * clicked with Space, Return or Enter. The filter remembers the marked action, not its button.
 * Marked looks that action up among the reachable buttons and falls back to the first one. A
 * FocusFrame child of the bar covers the marked button only while the bar has the focus.
 */
#include "widgets/KeyboardToolBar.h"

#include <QAction>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "widgets/FocusFrame.h"

namespace tvr {
namespace {

class ToolBarKeys : public QObject {
  public:
    explicit ToolBarKeys(QToolBar& bar) : QObject(&bar), bar_(bar) {
        // The bar gets the focus by Tab only, not by a click.
        bar.setFocusPolicy(Qt::TabFocus);
        bar.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &bar_) return QObject::eventFilter(watched, event);
        switch (event->type()) {
            case QEvent::FocusIn:
                ShowMark();
                break;
            case QEvent::FocusOut:
                if (frame_) frame_->Cover(nullptr);
                break;
            case QEvent::ActionAdded:
            case QEvent::ActionChanged:
            case QEvent::ActionRemoved:
                // The bar makes or drops the action's button after this event.
                if (bar_.hasFocus()) QTimer::singleShot(0, this, [this] { ShowMark(); });
                break;
            case QEvent::KeyPress:
                return OnKey(*static_cast<QKeyEvent*>(event));
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // The buttons the keys can reach, left to right.
    std::vector<QToolButton*> Buttons() const {
        std::vector<QToolButton*> buttons;
        for (QAction* action : bar_.actions()) {
            auto* button = qobject_cast<QToolButton*>(bar_.widgetForAction(action));
            // Separators and disabled or hidden buttons are left out, so the keys stop only on
            // buttons that can be clicked.
            if (button && !action->isSeparator() && button->isEnabled() && button->isVisibleTo(&bar_))
                buttons.push_back(button);
        }
        return buttons;
    }

    QToolButton* Marked(const std::vector<QToolButton*>& buttons) const {
        for (QToolButton* button : buttons)
            if (button->defaultAction() == marked_) return button;
        // If the marked action is gone, disabled or hidden, the first reachable button is marked.
        // With no reachable button the result is null.
        return buttons.empty() ? nullptr : buttons.front();
    }

    void Mark(QToolButton* button) {
        marked_ = button ? button->defaultAction() : nullptr;
        if (!frame_) frame_ = new FocusFrame(&bar_);
        // marked_ is updated even without focus, but the frame shows only while the bar has the
        // focus.
        frame_->Cover(button && bar_.hasFocus() ? button : nullptr);
    }

    void ShowMark() { Mark(Marked(Buttons())); }

    bool OnKey(const QKeyEvent& key) {
        const std::vector<QToolButton*> buttons = Buttons();
        QToolButton* marked = Marked(buttons);
        // With no reachable button, every key goes on to the bar's own handling.
        if (!marked) return false;
        const auto at = std::find(buttons.begin(), buttons.end(), marked);
        switch (key.key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                // The mark stops at the ends and does not wrap: Left on the first button keeps it
                // marked.
                Mark(at == buttons.begin() ? *at : *(at - 1));
                return true;
            case Qt::Key_Right:
            case Qt::Key_Down:
                Mark(at + 1 == buttons.end() ? *at : *(at + 1));
                return true;
            case Qt::Key_Home:
                Mark(buttons.front());
                return true;
            case Qt::Key_End:
                Mark(buttons.back());
                return true;
            case Qt::Key_Space:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Space, Return or Enter with a modifier other than the keypad is left to the bar.
                if (key.modifiers() & ~Qt::KeypadModifier) return false;
                // Repeats from a held key are swallowed, so holding the key clicks only once.
                if (!key.isAutoRepeat()) marked->click();
                return true;
            default:
                return false;
        }
    }

    QToolBar& bar_;
    QPointer<QAction> marked_;
    QPointer<FocusFrame> frame_;
};

}  // namespace

void MakeKeyboardToolBar(QToolBar& toolBar) {
    static const char* const kMade = "tvrKeyboardToolBar";
    // The property makes a second call on the same bar do nothing, so no second filter is added.
    if (toolBar.property(kMade).toBool()) return;
    toolBar.setProperty(kMade, true);
    new ToolBarKeys(toolBar);
}

}  // namespace tvr
