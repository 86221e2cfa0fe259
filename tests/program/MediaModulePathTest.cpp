// The program finds its media module beside itself (the build folder) or in
// its own library folder under the prefix it was installed to.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <fstream>

#include "program/MediaModulePath.h"
#include "support/TempFolder.h"

namespace tvr {
namespace {

TEST(MediaModulePath, BesideTheProgramFirstThenTheInstalledLibraryFolder) {
    struct Case {
        bool beside;
        bool installed;
        const char* expected;  // relative to the prefix
    };
    const Case cases[] = {
        {true, false, "bin/libtavrin_media.so"},
        {false, true, "lib/tavrin/libtavrin_media.so"},
        {true, true, "bin/libtavrin_media.so"},
        // Nowhere: the place beside the program, which the media page names.
        {false, false, "bin/libtavrin_media.so"},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder prefix;
        std::filesystem::create_directories(prefix / "bin");
        std::filesystem::create_directories(prefix / "lib/tavrin");
        if (c.beside) std::ofstream(prefix / "bin/libtavrin_media.so") << "module";
        if (c.installed) std::ofstream(prefix / "lib/tavrin/libtavrin_media.so") << "module";
        // A folder of the module's name is no module.
        if (!c.installed) std::filesystem::create_directory(prefix / "lib/tavrin/libtavrin_media.so");
        const QString program = QString::fromStdString((prefix / "bin").string());
        EXPECT_EQ(MediaModulePath(program), QString::fromStdString((prefix / c.expected).string()))
            << c.beside << c.installed;
    }
}

}  // namespace
}  // namespace tvr
