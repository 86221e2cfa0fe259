#include "widgets/FocusMarkFollower.h"

#include <QApplication>
#include <QToolBar>

#include "widgets/FocusFrame.h"
#include "widgets/SuperButton.h"

namespace tvr {

FocusMarkFollower::FocusMarkFollower(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
    Follow(QApplication::focusWidget());
}

FocusMarkFollower::~FocusMarkFollower() { delete frame_.data(); }

bool FocusMarkFollower::DrawsOwnFocusMark(const QWidget& control) {
    // Popups (menus, a combo box's list) are left as the style draws them.
    return control.isWindow() || control.window()->windowType() == Qt::Popup ||
           control.property(kDrawsOwnFocusMark).toBool() || qobject_cast<const SuperButton*>(&control) ||
           qobject_cast<const QToolBar*>(&control);
}

void FocusMarkFollower::Follow(QWidget* focused) {
    if (!focused || DrawsOwnFocusMark(*focused)) {
        if (frame_) frame_->Cover(nullptr);
        return;
    }
    // The frame is the focused control's child, so it goes when that control goes.
    if (!frame_) frame_ = new FocusFrame;
    frame_->Cover(focused);
}

}  // namespace tvr
