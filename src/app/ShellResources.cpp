#include "app/ShellResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterResources() { Q_INIT_RESOURCE(resources); }

namespace tvr {

void InitShellResources() {
    static const bool registered = [] {
        RegisterResources();
        return true;
    }();
    (void)registered;
}

}  // namespace tvr
