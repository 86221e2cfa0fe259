/*
 * Reads seven keys of the settings file one at a time, the data folder's password file and the
 * local date into one SavedSettings value for the UI thread to apply.
 */
#include "app/SavedSettings.h"

#include <chrono>
#include <string>

#include "services/AtomicFile.h"
#include "services/LocalLiteral.h"

namespace tvr {

SavedSettings ReadSavedSettings(const AppSettings& settings, const std::filesystem::path& dataFolder) {
    SavedSettings saved;
    saved.lastWebAddress = settings.Read(SettingKey::WebAddress);
    saved.replyEncoding = settings.Read(SettingKey::ReplyEncoding);
    saved.expression = settings.Read(SettingKey::Expression);
    saved.postAddress = settings.Read(SettingKey::PostAddress);
    saved.postHeaders = settings.Read(SettingKey::PostHeaders);
    saved.postBody = settings.Read(SettingKey::PostBody);
    saved.cookies = settings.Read(SettingKey::Cookies);
    // When ReadWholeFile gives nothing, the password stays the empty text.
    if (std::optional<std::string> password = ReadWholeFile(dataFolder / kExpressionPasswordFileName))
        saved.expressionPassword = TextFromBytes(*password);
    saved.today = Today();
    return saved;
}

Text DateLabelText(const CalendarDate& date) {
    return std::to_string(date.year) + LOCAL_TEXT("年") + std::to_string(date.month) + LOCAL_TEXT("月") +
           std::to_string(date.day) + LOCAL_TEXT("日");
}

CalendarDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a tm of its own, so the loader thread shares no static result.
    localtime_r(&now, &local);
    // Adding 1900 to tm_year and 1 to tm_mon turns tm_mon 9 into month 10.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tvr
