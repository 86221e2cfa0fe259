// The cloud-disk listing against a loopback HTTPS service: the folder page's
// tokens, the paged listing requests and the rows they give.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "online/CloudListing.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificates.h"

namespace tvr {
namespace {

using testing_support::LoopbackServer;

// A folder page as the service writes it: the two token lines among others.
std::string FolderPage(const std::string& t, const std::string& k) {
    // Token lines are tab-indented and single-quoted. The values go in unescaped, so a token
    // holding & or a space reaches the listing request exactly as the page wrote it.
    return "<html><script>\n\tvar pgs;\n\tvar ib = '" + t + "';\n\tvar ie = '" + k +
           "';\n\tvar x = 'y';\n</script></html>";
}

// One file entry of a listing reply; duan is the id with an i in front, while the rows expect the
// bare id in their last column.
std::string FileObject(const std::string& id, const std::string& name) {
    return R"({"icon":"zip","id":")" + id + R"(","name_all":")" + name +
           R"(","size":"1.2 M","time":"2024-01-05","duan":"i)" + id + R"(","p_ico":0})";
}

// Joins the objects with commas into a reply with zt 1 and info "sucess". An empty list gives an
// empty text array, which still counts as a reply with more to come.
std::string FilesReply(const std::vector<std::string>& objects) {
    std::string reply = R"({"zt":1,"info":"sucess","text":[)";
    for (std::size_t i = 0; i < objects.size(); ++i) reply += (i ? "," : "") + objects[i];
    return reply + "]}";
}

// zt 2 with a number in place of the array: the reply that ends a folder's paging.
const std::string kNoMoreReply = R"({"zt":2,"info":"\u6ca1\u6709\u4e86","text":0})";
// A listing page given as this answers with HTTP 500.
const std::string kServerError = "HTTP 500";

// Runs one loopback HTTPS site whose handlers read pages and folderPages under the mutex. Tests
// fill these maps before each listing call.
class CloudListingTest : public testing::Test {
  protected:
    LoopbackServer site{LoopbackServer::Kind::Https};
    std::mutex mutex;
    // Folder id -> listing replies by page; a page not given answers "no more".
    std::map<std::string, std::map<int, std::string>> pages;
    std::map<std::string, std::string> folderPages;  // path -> page

    CloudListingTest() {
        // Any /b<digits>/ path is served from folderPages; a path not given answers 404, which the
        // listing must report as its failure.
        site.routes().Get(R"(/b(\d+)/)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            auto found = folderPages.find(req.path);
            if (found == folderPages.end()) {
                res.status = 404;
                return;
            }
            res.set_content(found->second, "text/html; charset=utf-8");
        });
        // A page stored as kServerError answers 500 with no body. A page not stored answers the
        // end reply, so paging ends one request after the last stored page.
        site.routes().Post("/filemoreajax.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            const std::string fid = req.get_param_value("fid");
            const int page = std::stoi(req.get_param_value("pg"));
            // operator[] gives an unknown folder an empty map, so its first listing request
            // already gets the end reply.
            auto& folder = pages[fid];
            auto found = folder.find(page);
            if (found != folder.end() && found->second == kServerError) {
                res.status = 500;
                return;
            }
            res.set_content(found == folder.end() ? kNoMoreReply : found->second, "text/json");
        });
        site.Start();
    }

    CloudFolder Folder(const std::string& id, const std::string& category) {
        // After the URL come the id sent as fid, the uid and the pwd, all of which appear in each
        // posted body.
        return {L("文件夹") + id, category, site.Url("/b" + id + "/"), id, "654321", "ab12"};
    }

    OnlineRequestContext Context() {
        OnlineRequestContext context;
        // The client has to trust the shared test CA to reach the HTTPS site.
        context.options.caFile = testing_support::SharedTestCertificates().caFile;
        return context;
    }

    // Loopback address and port, passed to ListCloudFolder next to the folder URL.
    std::string Host() const { return "127.0.0.1:" + std::to_string(site.port()); }

    // Only POSTs are listing requests; the GET for the folder page is left out.
    std::vector<testing_support::LoggedRequest> Posts() const {
        std::vector<testing_support::LoggedRequest> posts;
        for (const auto& request : site.Log())
            if (request.method == "POST") posts.push_back(request);
        return posts;
    }
};

TEST_F(CloudListingTest, AFolderIsPagedUntilAReplyLacksSucessAndNumberedAcrossItsPages) {
    const CloudFolder folder = Folder("100001", L("E4A源码"));
    folderPages["/b100001/"] = FolderPage("tok&en=1", "key 2");
    pages["100001"] = {
        {1, FilesReply({FileObject("a1", "one.zip"), FileObject("a2", R"(\u5929\u6c14\"\/.e4a)")})},
        // A page that still says "sucess" but has no file adds nothing; the next is asked for.
        {2, FilesReply({})},
        {3, FilesReply({FileObject("a3", "three.zip")})},
    };

    // false lists every page; the featured test below passes true and gets only one.
    const FolderListing listing = ListCloudFolder(folder, false, Host(), Context());

    ASSERT_TRUE(listing.read);
    ASSERT_EQ(listing.rows.size(), 3u);
    using Columns = std::array<Text, kResourceColumnCount>;
    // Columns are number, category, file name, size, time and id. Numbers continue across pages,
    // so the file on page 3 is row 3.
    EXPECT_EQ(listing.rows[0].columns, (Columns{"1", L("E4A源码"), "one.zip", "1.2 M", "2024-01-05", "a1"}));
    EXPECT_EQ(listing.rows[1].columns[kFileNameColumn], L("天气\"/.e4a"));
    EXPECT_EQ(listing.rows[2].columns[kNumberColumn], "3");
    for (const ResourceRow& row : listing.rows) {
        EXPECT_EQ(row.picture, 1);
        EXPECT_EQ(row.value, 0);
    }

    // Four listing requests (the fourth ends the loop), each with the same
    // tokens, form-encoded, and the folder page as the referrer.
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 4u);
    for (std::size_t i = 0; i < posts.size(); ++i) {
        // Tokens are percent-encoded: & becomes %26, = becomes %3D and the space becomes %20.
        EXPECT_EQ(posts[i].body, "lx=2&fid=100001&uid=654321&pg=" + std::to_string(i + 1) +
                                     "&t=tok%26en%3D1&k=key%202&ls=1&pwd=ab12");
        auto referer = posts[i].headers.find("Referer");
        ASSERT_NE(referer, posts[i].headers.end());
        EXPECT_EQ(referer->second, folder.folderUrl);
    }
}

TEST_F(CloudListingTest, TheFeaturedFolderAsksForOnePageAndCategorisesByName) {
    const CloudFolder folder = Folder("100000", "");
    folderPages["/b100000/"] = FolderPage("t", "k");
    pages["100000"] = {
        {1, FilesReply({FileObject("f1", R"(\u84dd\u9e1f\u6e90\u7801\u5408\u96c6.zip)"),
                        FileObject("f2", "readme.txt")})},
        {2, FilesReply({FileObject("f3", "never.zip")})},
    };

    // true stops after page 1 and takes each row's category from its file name instead of from the
    // folder, so page 2 is never requested.
    const FolderListing listing = ListCloudFolder(folder, true, Host(), Context());

    ASSERT_EQ(listing.rows.size(), 2u);
    EXPECT_EQ(listing.rows[0].category(), L("蓝鸟源码"));
    // A name with no keyword gets an empty category.
    EXPECT_EQ(listing.rows[1].category(), "");
    EXPECT_TRUE(listing.rows[0].featured());
    EXPECT_TRUE(listing.rows[1].featured());
    EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(CloudListingTest, AFolderWithoutItsPageOrTokensIsSkippedWithoutListingRequestsAndSaysWhy) {
    // No tab-indented script lines here, so no tokens are found and no listing is requested.
    folderPages["/b100003/"] = "<html>var a = 'x'; var b = 'y';</html>";
    const std::pair<const char*, const char*> cases[] = {
        {"100002", "服务器拒绝了请求（HTTP 404）"},
        {"100003", "文件夹页面里找不到读取列表所需的令牌"},
    };
    for (const auto& [id, failure] : cases) {
        const FolderListing listing = ListCloudFolder(Folder(id, "app"), false, Host(), Context());
        EXPECT_FALSE(listing.read) << id;
        EXPECT_TRUE(listing.rows.empty()) << id;
        EXPECT_EQ(listing.failure, L(failure)) << id;
    }
    // Neither folder sends a listing request: a folder that fails before its tokens stops there.
    EXPECT_TRUE(Posts().empty());
}

// A listing page that cannot be read is no last page: the folder keeps the
// rows read before it and is reported as failed.
TEST_F(CloudListingTest, AListingPageThatFailsEndsTheFolderAsAFailure) {
    folderPages["/b100007/"] = FolderPage("t", "k");
    pages["100007"] = {{1, FilesReply({FileObject("a1", "one.zip")})}, {2, kServerError}};

    const FolderListing listing = ListCloudFolder(Folder("100007", "app"), false, Host(), Context());

    // read stays true although page 2 failed, and the 500 is reported in the same form as a
    // refused folder page.
    EXPECT_TRUE(listing.read);
    ASSERT_EQ(listing.rows.size(), 1u);
    EXPECT_EQ(listing.failure, L("服务器拒绝了请求（HTTP 500）"));
    EXPECT_EQ(Posts().size(), 2u);
}

TEST_F(CloudListingTest, AFolderWhosePagesNeverEndStopsAfterNinetyNine) {
    folderPages["/b100004/"] = FolderPage("t", "k");
    // Every page answers "sucess" with no files, so only the page cap ends the loop: 99 requests,
    // none for pages 100 to 120.
    for (int page = 1; page <= 120; ++page) pages["100004"][page] = FilesReply({});

    const FolderListing listing = ListCloudFolder(Folder("100004", "app"), false, Host(), Context());

    EXPECT_TRUE(listing.read);
    EXPECT_EQ(Posts().size(), 99u);
}

TEST_F(CloudListingTest, TheListingsCapOnRowsAndBytesStopsAHostThatPagesForever) {
    // Every page of every folder answers with ten files: the budget, shared
    // by the folders of one listing, ends it.
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(FileObject("f" + std::to_string(i), "name"));
    for (const char* id : {"100005", "100006"}) {
        folderPages["/b" + std::string(id) + "/"] = FolderPage("t", "k");
        for (int page = 1; page <= 99; ++page) pages[id][page] = FilesReply(ten);
    }
    // Size of one ten-file reply, used to place the byte budget between two and three pages.
    const std::size_t pageBytes = FilesReply(ten).size();
    struct Case {
        const char* name;
        ListingBudget budget;
        std::size_t rows;
    };
    // With 25 rows allowed, exactly 25 come back, so the cap trims inside a page. With room for
    // the folder page and two replies plus 10 bytes, 20 rows come back. In both cases the second
    // folder adds nothing.
    const Case cases[] = {
        {"rows", {25, std::size_t{64} << 20, false}, 25},
        {"bytes", {100000, 2 * pageBytes + FolderPage("t", "k").size() + 10, false}, 20},
    };
    for (const Case& c : cases) {
        ListingBudget budget = c.budget;
        std::size_t rows = 0;
        // Each case copies its budget once, and both folders draw on that copy; kMaxListingPages
        // is passed so the budget pointer can follow it.
        for (const char* id : {"100005", "100006"})
            rows += ListCloudFolder(Folder(id, "app"), false, Host(), Context(), kMaxListingPages, &budget)
                        .rows.size();
        // reached must be set once the shared budget ran out.
        EXPECT_TRUE(budget.reached) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

// The first pair found wins, so two pages in a row give T1 and K1. Lines indented with spaces, a
// single line or an empty page give no tokens.
TEST(CloudListingParseTest, FolderTokensComeFromTheFirstPairOfScriptLines) {
    struct Case {
        std::string page;
        std::optional<std::pair<std::string, std::string>> tokens;
    } cases[] = {
        {FolderPage("T1", "K1") + FolderPage("T2", "K2"), {{"T1", "K1"}}},
        {"var a = 'x';\n    var b = 'y';", std::nullopt},  // spaces, not a tab
        {"var a = 'x';", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<FolderTokens> tokens = ReadFolderTokens(c.page);
        ASSERT_EQ(tokens.has_value(), c.tokens.has_value()) << c.page;
        if (!tokens) continue;
        EXPECT_EQ(tokens->t, c.tokens->first);
        EXPECT_EQ(tokens->k, c.tokens->second);
    }
}

TEST(CloudListingParseTest, ListingRepliesGiveTheirFilesWithEscapesUndone) {
    struct Case {
        std::string reply;
        bool more;
        std::vector<std::string> names;
    } cases[] = {
        {FilesReply({FileObject("1", "a.zip"), FileObject("2", "b.zip")}), true, {"a.zip", "b.zip"}},
        // Raw UTF-8 and escapes both end up as local text.
        {FilesReply({FileObject("1", "天气.zip"), FileObject("2", R"(\u5929\u6c14\\x.zip)")}),
         true,
         {L("天气.zip"), L("天气\\x.zip")}},
        // A quote inside a name does not end it early.
        {FilesReply({FileObject("1", R"(say \"hi\", ok.zip)")}), true, {"say \"hi\", ok.zip"}},
        {kNoMoreReply, false, {}},
        {"", false, {}},
        // A truncated reply keeps the complete objects before the cut.
        {FilesReply({FileObject("1", "a.zip")}).substr(0, 120), true, {"a.zip"}},
    };
    for (const Case& c : cases) {
        // more stays true for the truncated reply; the end reply and an empty reply give false
        // with no files.
        const ListingReply reply = ParseListingReply(c.reply);
        EXPECT_EQ(reply.more, c.more) << c.reply;
        std::vector<std::string> names;
        for (const CloudFile& file : reply.files) names.push_back(file.name);
        EXPECT_EQ(names, c.names) << c.reply;
    }
}

TEST(CloudListingParseTest, FeaturedCategoriesFollowTheFirstKeywordFound) {
    const std::pair<const char*, const char*> cases[] = {
        {"蓝鸟源码合集.zip", "蓝鸟源码"},
        {"天气源码.e4a", "E4A源码"},
        {"蓝鸟类库源码.zip", "E4A源码"},  // "源码" is tested before "蓝鸟类库"
        {"蓝鸟类库.zip", "蓝鸟类库"},
        {"网络类库.zip", "E4A类库"},
        {"demo.APK", "APK"},
        {"ui素材包", "UI"},
        {"小工具", "工具"},
        {"readme.txt", ""},
    };
    // Keywords are tried in a fixed order and the first found decides. Lower-case ui still gives
    // UI, and a name with no keyword gives an empty category.
    for (const auto& [name, category] : cases) EXPECT_EQ(CategoryFromFileName(L(name)), L(category)) << name;
}

}  // namespace
}  // namespace tvr
