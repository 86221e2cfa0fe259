#include "widgets/LineBoxLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <limits>

namespace tvr {
namespace {

// Checks the length a text would give the box before the box takes it, for
// the ways of pasting that can be seen coming (keys, middle click, drop), so a
// text of megabytes is refused without the box copying it character by
// character; the validator catches every other way (menus, input methods).
class LineBoxGuard final : public QValidator {
  public:
    LineBoxGuard(QLineEdit& box, LineBoxRefused refused)
        : QValidator(&box), box_(box), refused_(std::move(refused)) {
        box.installEventFilter(this);
    }

    // A text the program sets is taken whatever its length (the box is not
    // modified then), and an edit that shortens a long text is let through.
    State validate(QString& input, int&) const override {
        if (input.size() > kLineBoxMaxLength && input.size() > accepted_ && box_.isModified()) {
            Refuse();
            return Invalid;
        }
        accepted_ = input.size();
        return Acceptable;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Other events pass untouched before the box is looked at: a box
        // being destroyed still sends its focus-out through this filter.
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::Drop)
            return false;
        if (watched != &box_ || box_.isReadOnly()) return false;
        switch (type) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
                    return RefusedBeforehand(QApplication::clipboard()->text(QClipboard::Clipboard).size());
                return false;
            case QEvent::MouseButtonRelease: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection())
                    return false;
                return RefusedBeforehand(QApplication::clipboard()->text(QClipboard::Selection).size());
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                if (!drop->mimeData() || !drop->mimeData()->hasText()) return false;
                if (!RefusedBeforehand(drop->mimeData()->text().size())) return false;
                drop->ignore();
                return true;
            }
            default:
                return false;
        }
    }

  private:
    bool RefusedBeforehand(qsizetype inserted) const {
        const qsizetype kept = box_.text().size() - box_.selectedText().size();
        if (kept + inserted <= kLineBoxMaxLength) return false;
        Refuse();
        return true;
    }

    void Refuse() const {
        if (refused_) refused_(LineBoxRefusal(LineBoxName(box_)));
    }

    QLineEdit& box_;
    LineBoxRefused refused_;
    mutable qsizetype accepted_ = 0;
};

QString Trimmed(QString text) {
    text = text.trimmed();
    while (text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

// The label that names `box` by where it stands: the nearest label ending
// before the box on its row, else the nearest label just above the box.
const QLabel* LabelBeside(const QWidget& box) {
    const QWidget* parent = box.parentWidget();
    if (!parent) return nullptr;
    const QRect area = box.geometry();
    const QLabel* before = nullptr;
    const QLabel* above = nullptr;
    for (const QLabel* label : parent->findChildren<const QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (Trimmed(label->text()).isEmpty()) continue;
        const QRect place = label->geometry();
        const bool sameRow = place.center().y() >= area.top() && place.center().y() <= area.bottom();
        if (sameRow && place.right() <= area.left() + 4 &&
            (!before || place.right() > before->geometry().right()))
            before = label;
        const bool overlaps = place.left() < area.right() && place.right() > area.left();
        if (overlaps && place.bottom() <= area.top() + 4 && area.top() - place.bottom() <= 30 &&
            (!above || place.bottom() > above->geometry().bottom()))
            above = label;
    }
    return before ? before : above;
}

}  // namespace

void GuardLineBoxes(QWidget& form, const LineBoxRefused& refused) {
    for (QLineEdit* box : form.findChildren<QLineEdit*>()) GuardLineBox(*box, refused);
}

void GuardLineBox(QLineEdit& box, const LineBoxRefused& refused) {
    if (box.validator()) return;
    box.setMaxLength(std::numeric_limits<int>::max());
    box.setValidator(new LineBoxGuard(box, refused));
}

QString LineBoxName(const QLineEdit& box) {
    // An editable combo box's line box is named as the combo box.
    const QWidget* combo = qobject_cast<const QComboBox*>(box.parentWidget());
    const QWidget& named = combo ? *combo : static_cast<const QWidget&>(box);
    if (!named.accessibleName().isEmpty()) return named.accessibleName();
    if (const QWidget* parent = named.parentWidget()) {
        for (const QLabel* label : parent->findChildren<const QLabel*>())
            if (label->buddy() == &named && !Trimmed(label->text()).isEmpty()) return Trimmed(label->text());
    }
    if (const QLabel* label = LabelBeside(named)) return Trimmed(label->text());
    if (!box.placeholderText().isEmpty()) return box.placeholderText();
    return box.objectName();
}

QString LineBoxRefusal(const QString& name) {
    return QStringLiteral("【%1】最多放 %2 个字符,这段文本太长,没有放入！").arg(name).arg(kLineBoxMaxLength);
}

}  // namespace tvr
