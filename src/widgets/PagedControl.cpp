#include "widgets/PagedControl.h"

#include <QColor>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QWheelEvent>

#include "widgets/FocusFrame.h"

namespace tvr {
namespace {

const QColor kHighlightedCaption(0, 120, 215);

// The tab bar asks its control before every change the user starts. A tab
// whose page may not be shown acts as a button: the arrow keys still move the
// keyboard's mark onto it, and Space or Return click the marked tab as the
// mouse would.
class GuardedTabBar : public QTabBar {
  public:
    explicit GuardedTabBar(PagedControl* owner) : QTabBar(owner), owner_(owner) {
        setProperty(kDrawsOwnFocusMark, true);
        connect(this, &QTabBar::currentChanged, this, [this] { ClearMark(); });
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int target = event->button() == Qt::LeftButton ? tabAt(event->position().toPoint()) : -1;
        if (target >= 0 && target != currentIndex() && !owner_->ApprovesChange(target)) {
            emit tabBarClicked(target);
            event->accept();
            return;
        }
        QTabBar::mousePressEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        const int steps = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        if (steps != 0 && !owner_->ApprovesChange(Neighbour(currentIndex(), steps > 0 ? -1 : 1))) {
            event->accept();
            return;
        }
        QTabBar::wheelEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        int offset = 0;
        switch (event->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                offset = -1;
                break;
            case Qt::Key_Right:
            case Qt::Key_Down:
                offset = 1;
                break;
            case Qt::Key_Home:
                offset = -count();
                break;
            case Qt::Key_End:
                offset = count();
                break;
            case Qt::Key_Space:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (!event->isAutoRepeat() && count() > 0) emit tabBarClicked(keyboardTab());
                event->accept();
                return;
            default:
                break;
        }
        if (offset == 0) {
            QTabBar::keyPressEvent(event);
            return;
        }
        event->accept();
        const int target = Neighbour(keyboardTab(), offset);
        if (target == currentIndex()) {
            ClearMark();
        } else if (!owner_->ApprovesChange(target)) {
            marked_ = target;
            update();
        } else {
            setCurrentIndex(target);
        }
    }

    void focusOutEvent(QFocusEvent* event) override {
        ClearMark();
        QTabBar::focusOutEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        QTabBar::paintEvent(event);
        // The focus frame sits on the tab that Space would click.
        if (!hasFocus() || count() == 0) return;
        QPainter painter(this);
        FocusFrame::Draw(painter, tabRect(keyboardTab()));
    }

    void initStyleOption(QStyleOptionTab* option, int tabIndex) const override {
        QTabBar::initStyleOption(option, tabIndex);
        // And the style's own mark, where it draws one.
        option->state.setFlag(QStyle::State_HasFocus, hasFocus() && tabIndex == keyboardTab());
    }

    bool event(QEvent* event) override {
        // Mnemonic shortcuts of the tab captions ("&A") change the page too.
        if (event->type() == QEvent::Shortcut) {
            const QKeySequence pressed = static_cast<QShortcutEvent*>(event)->key();
            for (int i = 0; i < count(); ++i)
                if (QKeySequence::mnemonic(tabText(i)) == pressed && !owner_->ApprovesChange(i)) return true;
        }
        return QTabBar::event(event);
    }

  private:
    int keyboardTab() const { return marked_ >= 0 && marked_ < count() ? marked_ : currentIndex(); }

    void ClearMark() {
        if (marked_ < 0) return;
        marked_ = -1;
        update();
    }

    int Neighbour(int from, int offset) const {
        const int target = from + offset;
        return target < 0 ? 0 : target >= count() ? count() - 1 : target;
    }

    PagedControl* owner_;
    int marked_ = -1;  // a tab the keyboard moved to whose page was refused
};

}  // namespace

PagedControl::PagedControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new GuardedTabBar(this));
    // The strip alone takes the focus: the control hands none on to it, so
    // it is no Tab stop of its own apart from the strip.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(nullptr);
    tabBar()->setFocusPolicy(Qt::TabFocus);
}

void PagedControl::setTabStripVisible(bool visible) {
    tabStripVisible_ = visible;
    tabBar()->setVisible(visible);
    // Without a strip the pages stand alone, so no frame is drawn round them.
    setDocumentMode(!visible);
    // Without a strip Tab goes on to the pages' own controls.
    tabBar()->setFocusPolicy(visible ? Qt::TabFocus : Qt::NoFocus);
}

bool PagedControl::ApprovesChange(int requestedPage) const { return !approval_ || approval_(requestedPage); }

void PagedControl::setTabHighlighted(int index, bool highlighted) {
    if (index < 0 || index >= count()) return;
    // An invalid colour gives the caption back its normal colour.
    tabBar()->setTabTextColor(index, highlighted ? kHighlightedCaption : QColor());
}

bool PagedControl::isTabHighlighted(int index) const {
    return index >= 0 && index < count() && tabBar()->tabTextColor(index) == kHighlightedCaption;
}

void PagedControl::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageUp and Ctrl+PageDown step through the pages.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    const bool steps = ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageUp ||
                                key == Qt::Key_PageDown);
    if (steps && count() > 1) {
        const bool back = key == Qt::Key_Backtab || key == Qt::Key_PageUp ||
                          (key == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
        const int target = (currentIndex() + (back ? count() - 1 : 1)) % count();
        if (!ApprovesChange(target)) {
            event->accept();
            return;
        }
    }
    QTabWidget::keyPressEvent(event);
}

}  // namespace tvr
