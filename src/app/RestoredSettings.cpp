/*
 * Gathers, on the loader thread, one settings snapshot, the data folder's password file and the
 * local date into a RestoredSettings value that the UI thread applies later.
 */
#include "app/RestoredSettings.h"

#include <chrono>
#include <string>

#include "services/AppPaths.h"
#include "services/AtomicFile.h"
#include "services/LocalLiteral.h"

namespace tvr {

RestoredSettings ReadRestoredSettings(const AppSettings& settings, const std::filesystem::path& dataFolder) {
    RestoredSettings restored;
    restored.settings = settings.Snapshot();
    // When ReadWholeFile gives nothing, the password keeps its default, the empty text.
    if (std::optional<std::string> password = ReadWholeFile(dataFolder / kExpressionPasswordFileName))
        restored.expressionPassword = TextFromBytes(*password);
    restored.today = Today();
    return restored;
}

Text DateLabelText(const CalendarDate& date) {
    return std::to_string(date.year) + LOCAL_TEXT("年") + std::to_string(date.month) + LOCAL_TEXT("月") +
           std::to_string(date.day) + LOCAL_TEXT("日");
}

CalendarDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a tm of its own, so the loader thread shares no static result with other
    // callers.
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so tm_mon 9 becomes month 10.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tvr
