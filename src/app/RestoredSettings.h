#pragma once
// What the program restores at start: one snapshot of the settings file, the
// expression password of the data folder and today's date. Reading is plain
// file work, done on a loader thread; each page applies its part on the UI
// thread.
#include <filesystem>

#include "services/AppSettings.h"
#include "services/Text.h"

namespace tvr {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct RestoredSettings {
    SettingsSnapshot settings;
    Text expressionPassword;  // rc4bds.txt of the data folder
    CalendarDate today;
};

// A missing file or key gives the key's default; a missing password file
// gives the empty text.
RestoredSettings ReadRestoredSettings(const AppSettings& settings, const std::filesystem::path& dataFolder);

// "2018年10月6日": numbers in decimal without leading zeros.
Text DateLabelText(const CalendarDate& date);
CalendarDate Today();

}  // namespace tvr
