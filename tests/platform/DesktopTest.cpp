/*
 * Checks which addresses IsOpenableWebAddress accepts. Only http or https addresses with a host
 * pass, in any letter case and with surrounding spaces. Empty, relative, other-scheme and
 * host-less addresses are refused. Then RecordingDesktop must refuse the same file address and
 * record an accepted one with its spaces trimmed.
 */
#include <gtest/gtest.h>

#include "platform/Desktop.h"
#include "platform/RecordingDesktop.h"

namespace tvr {
namespace {

TEST(Desktop, OnlyAbsoluteWebAddressesWithAHostAreOpened) {
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://forum.example/forum-49-1.html", true},
        {"http://127.0.0.1:8080/a?b=c", true},
        {"HTTPS://Example.COM", true},
        {"  https://padded.example/  ", true},
        {"", false},
        {"   ", false},
        {"forum.example/page", false},
        {"/relative/path", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://files.example/", false},
        {"https://", false},
        {"http:///no-host", false},
        {"mailto:someone@example.com", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOpenableWebAddress(QString::fromUtf8(c.address)), c.opens) << c.address;

    // The recorded list must hold only the trimmed https address, which shows the refused file
    // address was never passed on.
    RecordingDesktop desktop;
    EXPECT_FALSE(desktop.OpenWebAddress(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(desktop.OpenWebAddress(QStringLiteral(" https://a.example/ ")));
    EXPECT_EQ(desktop.openedAddresses, (std::vector<QString>{QStringLiteral("https://a.example/")}));
}

}  // namespace
}  // namespace tvr
