// The splash picture fetch against loopback servers: which pages lead to a
// download, and which replies are taken as the picture.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "online/SplashPictureFetch.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/RawHttpServer.h"

namespace tvr {
namespace {

using testing_support::LoopbackServer;
using testing_support::RawHttpServer;
using testing_support::RawReply;
using testing_support::RawRequest;

// Builds one description tag whose content is the picture address, a space and a comma, then the
// site name. SplashPictureAddress reads the address back from this layout.
std::string Meta(const std::string& address, const std::string& site) {
    return "<meta name=\"description\" content=\"" + address + " ," + site + "\" />\r\n";
}

// The length is given so the string holds exactly these 17 bytes. The download test compares the
// fetched bytes against them.
const std::string kPicture = std::string("\xff\xd8\xff\xe0picture bytes", 17);

// A page yields an address only when exactly one tag names the site, compared character for
// character. Regex characters match only themselves, a dot is no wildcard, letter case counts, and
// two matching tags give nothing.
TEST(SplashPictureAddress, NeedsExactlyOneTagOfTheSiteNameTakenLiterally) {
    struct Case {
        const char* what;
        std::string page;
        std::string site;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {"one tag", "<head>" + Meta("http://a/p.jpg", "Site") + "</head>", "Site", "http://a/p.jpg"},
        {"two tags", Meta("http://a/1.jpg", "Site") + Meta("http://a/2.jpg", "Site"), "Site", std::nullopt},
        {"other site", Meta("http://a/p.jpg", "Other"), "Site", std::nullopt},
        {"no tag", "<html></html>", "Site", std::nullopt},
        {"regex characters", Meta("http://a/p.jpg", "a.b(c)+[d]"), "a.b(c)+[d]", "http://a/p.jpg"},
        {"dot is not a wildcard", Meta("http://a/p.jpg", "aXb"), "a.b", std::nullopt},
        {"case counts", Meta("http://a/p.jpg", "site"), "Site", std::nullopt},
        {"chinese site name", Meta("http://a/p.jpg", L("中文站|")), L("中文站|"), "http://a/p.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SplashPictureAddress(c.page, c.site), c.address);
    }
}

// The /page route reads `page` at each request, so a test can set it, even inside a loop, before
// each fetch. The other routes serve a small picture, a 404 and a 4096-byte body.
class SplashPictureFetchTest : public testing::Test {
  protected:
    SplashPictureFetchTest() {
        server.routes().Get("/page", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(page, "text/html");
        });
        server.routes().Get("/q.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kPicture, "image/jpeg");
        });
        server.routes().Get("/missing.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not found", "text/html");
        });
        server.routes().Get("/big.jpg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "image/jpeg");
        });
        server.Start();
    }
    // The 1024-byte cap lets the 17-byte picture through but makes the 4096-byte /big.jpg too
    // large.
    std::optional<Bytes> Fetch(const std::string& site = "Site") {
        SplashFetchLimits limits;
        limits.maxPictureBytes = 1024;
        return FetchSplashPicture(server.Url("/page"), site, limits);
    }
    // Counts the logged requests for anything but the page, so any picture download that was tried
    // is counted.
    std::size_t PictureRequests() {
        std::size_t count = 0;
        for (const auto& logged : server.Log())
            if (logged.target != "/page") ++count;
        return count;
    }

    std::string page;
    LoopbackServer server;
};

TEST_F(SplashPictureFetchTest, DownloadsTheOnePictureThePageNames) {
    page = Meta(server.Url("/q.jpg"), "Site");
    const std::optional<Bytes> picture = Fetch();
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::string(picture->begin(), picture->end()), kPicture);
}

// A page with two tags, with another site name or with no tag must each end the fetch. The log
// check after the loop shows that none of them led to a picture request.
TEST_F(SplashPictureFetchTest, FetchesNothingUnlessThePageNamesExactlyOnePicture) {
    for (const std::string& tags : {Meta(server.Url("/q.jpg"), "Site") + Meta(server.Url("/q.jpg"), "Site"),
                                    Meta(server.Url("/q.jpg"), "Else"), std::string("<html></html>")}) {
        page = tags;
        EXPECT_FALSE(Fetch()) << tags;
    }
    EXPECT_EQ(PictureRequests(), 0u);
}

// Each page names its picture properly, so any refusal comes from the picture itself: a 404 reply,
// a body over the cap, or a file or ftp address.
TEST_F(SplashPictureFetchTest, RefusesFailedOversizedAndNonWebPictures) {
    for (const std::string& address :
         {server.Url("/missing.jpg"), server.Url("/big.jpg"), std::string("file:///etc/passwd"),
          std::string("ftp://127.0.0.1/q.jpg")}) {
        page = Meta(address, "Site");
        EXPECT_FALSE(Fetch()) << address;
    }
}

// The 500 reply still carries a matching tag, so the false result shows that the failed status
// alone stops the fetch.
TEST(SplashPictureFetch, FailedPageLeadsNowhere) {
    LoopbackServer server;
    server.routes().Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(Meta("http://127.0.0.1:1/q.jpg", "Site"), "text/html");
    });
    server.Start();
    EXPECT_FALSE(FetchSplashPicture(server.Url("/page"), "Site"));
}

// The raw server never answers. The 300 ms deadline must end the fetch sooner than the transfer's
// own stall limit would.
TEST(SplashPictureFetch, AStalledServerIsLeftAtTheDeadline) {
    RawHttpServer server([](const RawRequest&) { return RawReply{"", false, true}; });
    SplashFetchLimits limits;
    limits.deadline = std::chrono::milliseconds(300);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(FetchSplashPicture(server.Url("/page"), "Site", limits));
    // Well before the transfer's own stall limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, limits.http.stallLimit);
}

}  // namespace
}  // namespace tvr
