// The splash picture loader in a whole start-up: the splash page and the
// picture come from a loopback server named in the online settings file.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QLabel>
#include <QTest>
#include <fstream>

#include "app/MainWindow.h"
#include "app/ProgramSession.h"
#include "app/StartUpSequence.h"
#include "online/SplashPictureLoader.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AppPaths.h"
#include "services/AtomicFile.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace tvr {
namespace {

using testing_support::LoopbackServer;

// Encodes a blue picture of the given size as PNG bytes, so tests can compare both the shown size
// and the exact cached bytes.
std::string PngOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Writes an online settings file that names the loopback /page. That page's tag points at
// picturePath, which the route reads at request time, so a test changes picturePath before
// starting.
class SplashPictureLoaderTest : public testing::Test {
  protected:
    // Members are built in declaration order, so folder exists before paths is made from its path.
    SplashPictureLoaderTest() : paths(folder.path() / "tavrin") {
        server.routes().Get("/page", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("<meta content=\"" + server.Url(picturePath) + " ,Site\" />", "text/html");
        });
        server.routes().Get("/good.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(PngOf(24, 16), "image/png");
        });
        server.routes().Get("/text.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>moved</html>", "image/jpeg");
        });
        server.Start();
        // The folders must exist before the settings file is written into them.
        paths.EnsureFolders();
        std::ofstream(paths.onlineSettingsFile())
            << "[online]\nsplashPageUrl=" << server.Url("/page") << "\nsplashPageSiteName=Site\n";
    }

    // Starts the program and waits until the splash timer runs, which it
    // does once the loader has ended.
    void StartAndWaitForTheLoader() {
        // The session is handed a hook that installs the splash picture loader on its page host,
        // so the loader runs as part of the start-up.
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs,
                                                   [](PageHost& host) { InstallSplashPictureLoader(host); });
        session->Start();
        // Waits up to 10 seconds for the splash timer to run, which happens only once the loader
        // has ended.
        QTRY_VERIFY_WITH_TIMEOUT(session->startUp().splashTimer().isActive(), 10000);
        QTest::qWait(50);  // the picture is posted before the loader ends
    }
    // Where the loader keeps the downloaded picture for the next start.
    std::filesystem::path Cache() { return paths.dataFolder() / "q.jpg"; }

    testing_support::TempFolder folder;
    AppPaths paths;
    LoopbackServer server;
    std::string picturePath = "/good.png";
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
};

// The served 24×16 picture must be shown on the splash and written to the cache byte for byte.
TEST_F(SplashPictureLoaderTest, ShowsThePictureAndKeepsItForTheNextStart) {
    StartAndWaitForTheLoader();
    EXPECT_EQ(session->window().splashPicture().pixmap().size(), QSize(24, 16));
    EXPECT_EQ(ReadWholeFile(Cache()), PngOf(24, 16));
}

// A 40×30 picture is cached first. The served reply is labelled image/jpeg but holds HTML, so both
// the splash and the cache must still hold the 40×30 picture.
TEST_F(SplashPictureLoaderTest, BytesThatAreNoPictureChangeNeitherSplashNorCache) {
    ASSERT_TRUE(WriteFileAtomically(Cache(), PngOf(40, 30)));
    picturePath = "/text.jpg";
    StartAndWaitForTheLoader();
    EXPECT_EQ(session->window().splashPicture().pixmap().size(), QSize(40, 30));
    EXPECT_EQ(ReadWholeFile(Cache()), PngOf(40, 30));
}

}  // namespace
}  // namespace tvr
