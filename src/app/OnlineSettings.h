#pragma once
// Addresses, ids and labels of the outside services, read once at start from
// online.ini (UTF-8) beside the settings file. Nothing is built in: a field that is
// empty or fails its check stays empty, which turns its feature off. Values
// are never logged.
#include <array>
#include <filesystem>
#include <vector>

#include "services/Text.h"

namespace tvr {

struct CloudFolder {
    Text displayName;
    Text category;
    Text folderUrl;
    Text folderId;    // 6 decimal digits
    Text ownerId;     // 6 decimal digits
    Text accessCode;  // 4 characters of a-z and 0-9
};

struct OnlineSettings {
    Text splashPageUrl;
    Text splashPageSiteName;
    Text pointerPageUrl;
    Text configKey;
    Text counterHost;
    std::array<Text, 3> counterIds;
    Text groupInviteUrl;
    Text groupNumber;
    Text contactNumber;
    std::array<Text, 3> partnerLabels;
    Text forumHost;
    Text boardHost;
    Text cloudDiskHost;
    std::vector<CloudFolder> cloudFolders;
    // Put into generated code when the user cancels the expression
    // password prompt: 9 decimal digits; empty draws a random one each time.
    Text defaultExpressionPassword;
    // The outside desktop-language module that generated desktop routines
    // call, named with its download page in their comments.
    Text desktopModuleName;
    Text desktopModuleDownloadAddress;
};

// Reads and checks the file; a missing file gives every field empty.
OnlineSettings ReadOnlineSettings(const std::filesystem::path& file);

// The checks, one per form of field.
bool IsWebAddress(std::string_view value, bool httpsOnly = false);
bool IsHostName(std::string_view value);
bool IsDecimalDigits(std::string_view value, std::size_t minimum, std::size_t maximum);
bool IsPointerPageAddress(std::string_view value);
bool IsAccessCode(std::string_view value);
// A single line of text without control characters, at most `maximum` bytes.
bool IsPlainLabel(std::string_view value, std::size_t maximum = 200);

}  // namespace tvr
