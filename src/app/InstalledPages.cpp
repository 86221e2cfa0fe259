#include "app/InstalledPages.h"

namespace tvr {

void InstallPages(AppContext& /*context*/) {
    // No tool pages yet: the frame's pages stay empty.
}

}  // namespace tvr
