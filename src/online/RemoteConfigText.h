#pragma once
// The texts of the remote configuration and the pages read with it: the
// configuration address on the pointer page, the labelled fields of the plain
// configuration, the version on the version page and the visit counts of the
// hit-counter reply. All cutting is exact-case, first occurrence wins.
#include <array>
#include <string_view>

#include "app/RemoteConfig.h"
#include "services/Text.h"

namespace tvr {

// The text between the first "666" and the first "999" behind it, with every
// "php" turned into "txt"; empty when a marker is missing.
Text ConfigAddressFromPointerPage(std::string_view page);

// Every field but configUrl, cut from the plain configuration text. Line-break
// escapes are left as they stand. The partner links are found by the labels
// "Tavrin论坛（" and each partner label followed by "（".
RemoteConfig ParseRemoteConfig(std::string_view plain, const std::array<Text, 3>& partnerLabels);

// Whether a decrypted configuration text holds at least one of the labels
// above: an error page, another file or a wrong key decrypts to none.
bool HoldsConfigurationEntries(std::string_view plain);

// Every backslash-n turned into CR LF; ignoring case also turns "\N".
Text ExpandLineBreakEscapes(std::string_view text, bool ignoreCase);

// The text between "【版本" and the first "】" behind it; empty when missing.
Text VersionFromPage(std::string_view page);

struct VisitCounts {
    Text today;
    Text total;
};
// Each count runs from its label ("今天访问：", "累计访问：") up to the next "&#".
VisitCounts ParseVisitCounts(std::string_view reply);

}  // namespace tvr
