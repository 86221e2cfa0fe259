#pragma once
// The page forms of the main window and their controllers, installed when the
// program starts. Each tool adds its installer call in InstalledPages.cpp.
#include "app/AppContext.h"

namespace tvr {
void InstallPages(AppContext& context);
}
