// The closing text of the resource sync: a sync with failed folders names
// them and never reads as a success.
#include <gtest/gtest.h>

#include "online/ResourceSyncReport.h"
#include "support/LocalText.h"

namespace tvr {
namespace {

// As the stopped case shows, an outcome holds the folder count, the folders read, the failures, a
// stop reason and two flags. The last flag, when set, gives the cap text even though folders were
// read, and no failure detail with it.
TEST(ReportResourceSync, NamesFailedFoldersStopsAndWhatWasKept) {
    // blue and app share one reason and ui has another. The status names a reason after the folder
    // list only when every failure gives the same one.
    const FolderFailure blue{L("蓝鸟源码"), L("无法连接到服务器")};
    const FolderFailure ui{L("UI美化"), L("服务器拒绝了请求（HTTP 500）")};
    const FolderFailure app{L("APP"), L("无法连接到服务器")};
    struct Case {
        const char* name;
        ResourceSyncOutcome outcome;
        const char* status;
        const char* detail;
    };
    // An outcome with every folder read and no failures leaves both texts empty, so the report
    // does not replace what the last folder showed.
    const Case cases[] = {
        {"every folder read: the last folder's text stands", {13, 13, {}, {}, false, false}, "", ""},
        {"some failed, for one reason",
         {13, 12, {blue, app}, {}, false, false},
         "资源同步完成，但2个文件夹没有获取完整：蓝鸟源码、APP（无法连接到服务器）",
         "蓝鸟源码：无法连接到服务器\nAPP：无法连接到服务器"},
        {"some failed, for several reasons",
         {13, 12, {blue, ui}, {}, false, false},
         "资源同步完成，但2个文件夹没有获取完整：蓝鸟源码、UI美化",
         "蓝鸟源码：无法连接到服务器\nUI美化：服务器拒绝了请求（HTTP 500）"},
        {"nothing read, the old list kept",
         {2, 0, {blue, app}, {}, true, false},
         "资源同步失败：无法连接到服务器，已保留原有资源列表",
         "蓝鸟源码：无法连接到服务器\nAPP：无法连接到服务器"},
        {"nothing read, several reasons",
         {2, 0, {blue, ui}, {}, false, false},
         "资源同步失败：所有文件夹都没有读到",
         "蓝鸟源码：无法连接到服务器\nUI美化：服务器拒绝了请求（HTTP 500）"},
        {"stopped by its time",
         {13, 3, {ui}, L("超过1分钟仍未完成,已停止"), false, false},
         "资源同步未完成：超过1分钟仍未完成,已停止（已读取3/13个文件夹）",
         "UI美化：服务器拒绝了请求（HTTP 500）"},
        {"the cap",
         {13, 5, {}, {}, false, true},
         "资源列表超过上限（10万条或64MB）,已停止同步,只显示已获取的部分！",
         ""},
    };
    // Status and detail are checked on their own, and the case name goes with each failure.
    for (const Case& c : cases) {
        const ResourceSyncReport report = ReportResourceSync(c.outcome);
        EXPECT_EQ(report.status, L(c.status)) << c.name;
        EXPECT_EQ(report.detail, L(c.detail)) << c.name;
    }
}

}  // namespace
}  // namespace tvr
