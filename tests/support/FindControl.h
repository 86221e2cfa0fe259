#pragma once
// Tests look controls up by their names, as a user finds them on screen; the
// program itself never does.
#include <QObject>
#include <QString>
#include <QWidget>

namespace testing_support {

template <typename T = QWidget>
T* FindControl(const QObject& root, const char* utf8Name) {
    return root.findChild<T*>(QString::fromUtf8(utf8Name));
}

}  // namespace testing_support
