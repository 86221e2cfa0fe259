#pragma once
// One of the style's standard pictures at the one size a control shows it.
// The style's own icon carries copies of 16, 32 and 128 pixels (some 80 KB a
// picture, decoded when the icon is made) of which the control draws one.
#include <QIcon>
#include <QStyle>

namespace tvr {

QIcon StandardPicture(const QStyle& style, QStyle::StandardPixmap which, int side);

// The same at the size item views (trees, lists) show their item pictures.
QIcon StandardItemPicture(const QStyle& style, QStyle::StandardPixmap which);

}  // namespace tvr
