#pragma once
// Chinese for what Qt itself shows (the texts of its file dialogs, message
// boxes and menus, and the dates, times and sizes in them) whatever the
// system's language is.
class QCoreApplication;

namespace tvr {

// Before the application object exists: Chinese (China) becomes the locale
// that Qt takes for the system's and the default one, for this process only.
void UseChineseLocale();

// Installs Qt's own Chinese translations on `app`, and the few texts of its
// file dialogs that they lack.
void InstallChineseQtTexts(QCoreApplication& app);

}  // namespace tvr
