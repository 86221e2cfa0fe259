#pragma once
// A small item picture: a rounded coloured tag with a short white mark
// ("S", "[]", "#"), drawn rather than shipped as a file.
#include <QColor>
#include <QIcon>

namespace tvr {

QIcon TagPicture(const char* mark, const QColor& colour);

}  // namespace tvr
