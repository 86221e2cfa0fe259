#pragma once
// Puts a page form of the workbench into its page of the main window.
#include <QString>

class QWidget;

namespace tvr {

class MainWindow;

// Installs `form` on page `index` of the paged control; when that page is
// missing or already has a form, the window keeps `form` hidden instead, so
// the form's controller still has its controls.
void InstallWorkbenchForm(MainWindow& window, const QString& pagedControlName, int index, QWidget* form);

}  // namespace tvr
