/*
 * Installs the program's pages into the shared context, through the regex tester page's installer.
 */
#include "app/InstalledPages.h"

#include "workbench/RegexTesterPage.h"

namespace tvr {

void InstallPages(AppContext& context) { RegexTesterPage::Install(context); }

}  // namespace tvr
