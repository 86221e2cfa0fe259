#pragma once
// Where the program finds its media module (libtavrin_media.so): beside
// itself, as in the build folder, or in its own library folder under an
// installed prefix (bin/tavrin and lib/tavrin/libtavrin_media.so).
#include <QString>

namespace tvr {

// The module's path for a program in `programFolder`: the first of the two
// places that holds the module, else the place beside the program (where the
// media page then reports it missing).
QString MediaModulePath(const QString& programFolder);

}  // namespace tvr
