// What the user reads when the system has no browser or file manager.
#include <gtest/gtest.h>

#include "app/DesktopWithNotice.h"
#include "platform/RecordingDesktop.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

TEST(DesktopWithNotice, AFailedOpenIsToldWithWhatWasToBeOpened) {
    RecordingDesktop system;
    DesktopWithNotice desktop(system);
    StatusBar statusBar;
    desktop.SetStatusBar(&statusBar);

    // Opened: nothing is said.
    EXPECT_TRUE(desktop.OpenPath("/tmp/移动的文件"));
    EXPECT_TRUE(desktop.OpenWebAddress(QStringLiteral(" https://example.com/a ")));
    EXPECT_EQ(statusBar.partText(1), QString());

    system.noLauncher = true;
    EXPECT_FALSE(desktop.OpenPath("/tmp/移动的文件"));
    EXPECT_EQ(statusBar.partText(1), QStringLiteral("没有找到能打开它的程序，请自己打开：/tmp/移动的文件"));
    EXPECT_FALSE(desktop.OpenWebAddress(QStringLiteral(" https://example.com/a ")));
    EXPECT_EQ(statusBar.partText(1),
              QStringLiteral("没有找到能打开网页的浏览器，请自己打开：https://example.com/a"));

    // What is not a web address or a path is the caller's to explain.
    statusBar.setPartText(1, QStringLiteral("前"));
    EXPECT_FALSE(desktop.OpenWebAddress(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(desktop.OpenPath({}));
    EXPECT_EQ(statusBar.partText(1), QStringLiteral("前"));
    EXPECT_EQ(system.openedAddresses.size(), 1u);
    EXPECT_EQ(system.openedPaths.size(), 1u);
}

}  // namespace
}  // namespace tvr
