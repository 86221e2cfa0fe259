/*
 * Cuts the remote configuration and the pages read with it into fields through TextBetween, which
 * takes the text after the first start marker up to the next end marker. ParseRemoteConfig reads
 * each labelled field up to "&&&" and each partner link up to a full-width closing bracket.
 * HoldsConfigurationEntries checks for the same fixed labels, so a caller can tell configuration
 * text from other text before parsing it.
 */
#include "online/RemoteConfigText.h"

#include "services/LocalLiteral.h"
#include "services/TextCutting.h"
#include "services/TextSearch.h"

namespace tvr {

Text ConfigAddressFromPointerPage(std::string_view page) {
    // The cut is taken first, so only a "php" inside the address is replaced; a cut of "x/y.php",
    // for example, gives "x/y.txt".
    return ReplaceAllText(TextBetween(page, "666", "999"), "php", "txt");
}

RemoteConfig ParseRemoteConfig(std::string_view plain, const std::array<Text, 3>& partnerLabels) {
    const Text& end = LOCAL_TEXT("&&&");
    const Text& partnerOpen = LOCAL_TEXT("（");
    const Text& partnerClose = LOCAL_TEXT("）");
    // A partner without a label has no entry to find.
    auto partner = [&](const Text& label) {
        // Without this check the start marker would be just "（" and would pick up the first
        // bracketed text anywhere in the configuration.
        return label.empty() ? Text{} : TextBetween(plain, label + partnerOpen, partnerClose);
    };
    RemoteConfig config;
    config.announcement = TextBetween(plain, LOCAL_TEXT("公告："), end);
    config.orderTakersUrl = TextBetween(plain, LOCAL_TEXT("接单人员："), end);
    config.groupsUrl = TextBetween(plain, LOCAL_TEXT("群推荐："), end);
    config.sharedSitesUrl = TextBetween(plain, LOCAL_TEXT("网站分享："), end);
    config.sharedEndpointsUrl = TextBetween(plain, LOCAL_TEXT("接口分享："), end);
    config.partnerLinks.forumUrl = TextBetween(plain, LOCAL_TEXT("Tavrin论坛（"), partnerClose);
    // Partner labels 0, 1 and 2 fill partner links 2, 3 and 4; the forum link above uses its own
    // fixed label instead.
    config.partnerLinks.partnerUrl2 = partner(partnerLabels[0]);
    config.partnerLinks.partnerUrl3 = partner(partnerLabels[1]);
    config.partnerLinks.partnerUrl4 = partner(partnerLabels[2]);
    config.versionPageUrl = TextBetween(plain, LOCAL_TEXT("版本信息："), end);
    config.newVersionUrl = TextBetween(plain, LOCAL_TEXT("新版本跳转地址："), end);
    config.updateNotes = TextBetween(plain, LOCAL_TEXT("新版本更新内容："), end);
    return config;
}

bool HoldsConfigurationEntries(std::string_view plain) {
    const Text* const labels[] = {
        &LOCAL_TEXT("公告："),     &LOCAL_TEXT("接单人员："),       &LOCAL_TEXT("群推荐："),
        &LOCAL_TEXT("网站分享："), &LOCAL_TEXT("接口分享："),       &LOCAL_TEXT("Tavrin论坛（"),
        &LOCAL_TEXT("版本信息："), &LOCAL_TEXT("新版本跳转地址："), &LOCAL_TEXT("新版本更新内容：")};
    // One label is enough, and the scan stops at the first one found.
    for (const Text* label : labels)
        if (ContainsText(plain, *label)) return true;
    return false;
}

Text ExpandLineBreakEscapes(std::string_view text, bool ignoreCase) {
    // The pattern is the two characters backslash and n, not a real line break, so "a\nb" as
    // written in the file becomes "a", CR LF, "b".
    return ReplaceAllText(text, "\\n", "\r\n", ignoreCase);
}

Text VersionFromPage(std::string_view page) {
    return TextBetween(page, LOCAL_TEXT("【版本"), LOCAL_TEXT("】"));
}

VisitCounts ParseVisitCounts(std::string_view reply) {
    // Each count ends at the first "&#" after its own label, and the raw text in between is
    // returned without any conversion to a number.
    return {TextBetween(reply, LOCAL_TEXT("今天访问："), "&#"),
            TextBetween(reply, LOCAL_TEXT("累计访问："), "&#")};
}

}  // namespace tvr
