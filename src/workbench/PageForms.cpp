/*
 * Installs a workbench form through the main window; if that fails, the form is parented to the
 * window and hidden.
 */
#include "workbench/PageForms.h"

#include <QWidget>

#include "app/MainWindow.h"

namespace tvr {

void InstallWorkbenchForm(MainWindow& window, const QString& pagedControlName, int index, QWidget* form) {
    if (window.InstallPageForm(pagedControlName, index, form)) return;
    form->setParent(&window);
    form->hide();
}

}  // namespace tvr
