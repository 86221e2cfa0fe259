/*
 * Turns a sync outcome into a status line and a per-folder tooltip text. The detail always lists
 * every failure, one per line. The status takes the first case that holds, in this order: cap
 * reached, stopped early, nothing read with failures, some failures. A sync with no failures, no
 * stop and no cap leaves the status empty.
 */
#include "online/ResourceSyncReport.h"

#include <string>

#include "services/LocalLiteral.h"

namespace tvr {
namespace {

// "蓝鸟源码、UI美化"
Text FolderNames(const std::vector<FolderFailure>& failures) {
    // Names are joined with the ideographic enumeration comma, which goes only between names. For
    // example, two failures give "A、B" with no leading or trailing separator.
    Text names;
    for (const FolderFailure& failure : failures) {
        if (!names.empty()) names += LOCAL_TEXT("、");
        names += failure.folder;
    }
    return names;
}

// The one reason all failures share, or empty.
Text SharedReason(const std::vector<FolderFailure>& failures) {
    // Every reason is compared with the first one. For example, {"timeout","timeout"} gives
    // "timeout", while {"timeout","404"} gives empty. With no failures the loop never runs, so the
    // emptiness test below must come before front() is read.
    for (const FolderFailure& failure : failures)
        if (failure.reason != failures.front().reason) return {};
    return failures.empty() ? Text() : failures.front().reason;
}

}  // namespace

ResourceSyncReport ReportResourceSync(const ResourceSyncOutcome& outcome) {
    ResourceSyncReport report;
    for (const FolderFailure& failure : outcome.failures) {
        // The newline goes before every entry but the first, so the detail never ends with a blank
        // line.
        if (!report.detail.empty()) report.detail += "\n";
        report.detail += failure.folder + LOCAL_TEXT("：") + failure.reason;
    }
    // Only the stopped and the all-failed messages append this suffix; the cap and the
    // partial-failure messages leave it out.
    const Text kept = outcome.keptOldRows ? LOCAL_TEXT("，已保留原有资源列表") : Text();
    // The cap is tested first, so its message wins even when a stop reason or failures are also
    // present.
    if (outcome.capReached) {
        report.status = LOCAL_TEXT("资源列表超过上限（10万条或64MB）,已停止同步,只显示已获取的部分！");
    } else if (!outcome.stopReason.empty()) {
        report.status = LOCAL_TEXT("资源同步未完成：") + outcome.stopReason + LOCAL_TEXT("（已读取") +
                        std::to_string(outcome.foldersRead) + "/" + std::to_string(outcome.folderCount) +
                        LOCAL_TEXT("个文件夹）") + kept;
    } else if (outcome.foldersRead == 0 && !outcome.failures.empty()) {
        const Text shared = SharedReason(outcome.failures);
        report.status = LOCAL_TEXT("资源同步失败：") +
                        (shared.empty() ? LOCAL_TEXT("所有文件夹都没有读到") : shared) + kept;
    } else if (!outcome.failures.empty()) {
        // The count comes from the failure list. For example, two failed folders give
        // "…但2个文件夹没有获取完整：A、B".
        report.status = LOCAL_TEXT("资源同步完成，但") + std::to_string(outcome.failures.size()) +
                        LOCAL_TEXT("个文件夹没有获取完整：") + FolderNames(outcome.failures);
        const Text shared = SharedReason(outcome.failures);
        // The shared reason is added in brackets only when every failure carries the same one.
        if (!shared.empty()) report.status += LOCAL_TEXT("（") + shared + LOCAL_TEXT("）");
    }
    return report;
}

}  // namespace tvr
