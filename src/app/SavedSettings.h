#pragma once
// What the program restores at start from the settings file and the data
// folder. Reading is plain file work, done on a loader thread; the results
// are applied to the window on the UI thread.
#include <filesystem>

#include "services/AppSettings.h"
#include "services/Text.h"

namespace tvr {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct SavedSettings {
    Text lastWebAddress;      // 配置/网址
    Text replyEncoding;       // 配置/编码类型
    Text expression;          // 配置/表达式
    Text postAddress;         // 配置/post地址
    Text postHeaders;         // 配置/post协议
    Text postBody;            // 配置/post提交数据
    Text cookies;             // 配置/cookies
    Text expressionPassword;  // rc4bds.txt of the data folder
    CalendarDate today;
};

inline constexpr const char* kExpressionPasswordFileName = "rc4bds.txt";

// Missing file or key gives the key's default; a missing password file gives
// the empty text.
SavedSettings ReadSavedSettings(const AppSettings& settings, const std::filesystem::path& dataFolder);

// "2018年10月6日": numbers in decimal without leading zeros.
Text DateLabelText(const CalendarDate& date);
CalendarDate Today();

}  // namespace tvr
