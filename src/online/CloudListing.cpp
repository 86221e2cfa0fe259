/*
 * Lists a cloud-disk folder in three steps. It GETs the folder's web page, reads two tokens from
 * it, and POSTs paged listing requests that carry those tokens. The JSON file objects in each
 * reply become numbered resource rows. A ListingBudget, shared across the folders of one listing
 * when the caller passes one, caps both the reply bytes and the rows. Once the budget is reached,
 * this folder stops and later folders return nothing.
 */
#include "online/CloudListing.h"

#include <algorithm>
#include <limits>
#include <string>

#include "online/OnlineFailure.h"
#include "online/ResourceFilter.h"
#include "services/CodePages.h"
#include "services/Escapes.h"
#include "services/HttpClient.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "services/RegexCollectGroups.h"
#include "services/TextSearch.h"

namespace tvr {
namespace {

// The members a file object begins with, in this order; each value is a JSON
// string (any character but a quote or backslash, or an escape), so a quote
// inside a name does not end it. The icon is not used.
constexpr std::string_view kFileRowPattern =
    R"x(\{"icon":"((?:[^"\\]|\\.)*)","id":"((?:[^"\\]|\\.)*)","name_all":"((?:[^"\\]|\\.)*)",)x"
    R"x("size":"((?:[^"\\]|\\.)*)","time":"((?:[^"\\]|\\.)*)","duan":")x";

// One request whose reply may hold no more bytes than the budget has left;
// the reply's bytes are taken from the budget. The text is empty, and the
// failure says why, when the reply cannot be used.
OnlineResult<Text> SpendOnRequest(HttpRequestArgs& args, const OnlineRequestContext& context,
                                  ListingBudget& budget) {
    HttpClientOptions options = context.options;
    // The reply is capped at whatever the budget has left, so one reply cannot overspend it.
    options.replyCap = std::min(options.replyCap, budget.bytesLeft);
    const HttpResult reply = SendHttpRequest(args, options, context.stop);
    // A too-large reply counts as the budget being used up only when the budget's cap was the one
    // in force. A reply over the options' own, smaller cap fails as usual below.
    if (reply.outcome.failure == HttpFailure::ReplyTooLarge && options.replyCap == budget.bytesLeft) {
        budget.bytesLeft = 0;
        budget.reached = true;
        return {{}, LOCAL_TEXT("资源列表超过上限")};
    }
    // The body is charged before the reply is checked, so failed replies use up budget too.
    budget.bytesLeft -= reply.body.size();
    if (!IsUsableReply(reply.outcome)) return {{}, OnlineFailureReason(reply.outcome, context)};
    return {TextFromBytes(reply.body), {}};
}

OnlineResult<Text> FetchFolderPage(const CloudFolder& folder, const OnlineRequestContext& context,
                                   ListingBudget& budget) {
    // Without a folder address no request is sent.
    if (folder.folderUrl.empty()) return {{}, AddressNotSetReason()};
    HttpRequestArgs args;
    args.url = folder.folderUrl;
    return SpendOnRequest(args, context, budget);
}

OnlineResult<Text> PostListingRequest(const CloudFolder& folder, std::string_view cloudDiskHost, int page,
                                      const FolderTokens& tokens, const OnlineRequestContext& context,
                                      ListingBudget& budget) {
    HttpRequestArgs args;
    args.url = "https://" + Text(cloudDiskHost) + "/filemoreajax.php";
    args.method = static_cast<int>(HttpMethod::Post);
    args.postText = ListingRequestBody(folder, page, tokens);
    // The listing request carries the folder page as its Referer.
    args.headers = "Referer: " + folder.folderUrl;
    return SpendOnRequest(args, context, budget);
}

}  // namespace

std::optional<FolderTokens> ReadFolderTokens(std::string_view folderPage) {
    std::vector<Text> k, t;
    // Group 2, the first variable's value, goes to t and group 4, the second's, to k. Only the
    // first match is used.
    RegexCollectGroups(folderPage, "var (.*?) = '(.*?)';\n\tvar (.*?) = '(.*?)';", k, t, 4, 2);
    if (k.empty() || t.empty()) return std::nullopt;
    return FolderTokens{t.front(), k.front()};
}

Text ListingRequestBody(const CloudFolder& folder, int page, const FolderTokens& tokens) {
    return "lx=2&fid=" + folder.folderId + "&uid=" + folder.ownerId + "&pg=" + std::to_string(page) +
           "&t=" + PercentEncodeComponent(tokens.t) + "&k=" + PercentEncodeComponent(tokens.k) +
           "&ls=1&pwd=" + folder.accessCode;
}

ListingReply ParseListingReply(std::string_view replyUtf8) {
    ListingReply reply;
    const Text text = Utf8ToLocal(replyUtf8);
    // Any occurrence of "sucess" anywhere in the reply counts.
    reply.more = ContainsText(text, "sucess");
    std::vector<Text> ids, names, sizes, times;
    // Groups 2 to 5 are the id, name, size and time; group 1, the icon, is skipped.
    RegexCollectGroups(text, kFileRowPattern, ids, names, 2, 3, &sizes, 4, &times, 5);
    reply.files.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        reply.files.push_back({UnescapeJsonString(ids[i]), UnescapeJsonString(names[i]),
                               UnescapeJsonString(sizes[i]), UnescapeJsonString(times[i])});
    return reply;
}

Text CategoryFromFileName(std::string_view fileName) {
    struct Rule {
        const Text& keyword;
        const Text& category;
    };
    // The first matching rule wins, so the longer keywords come before the shorter ones they
    // contain. A name with 蓝鸟源码 therefore gets 蓝鸟源码 rather than E4A源码.
    const Rule rules[] = {
        {LOCAL_TEXT("蓝鸟源码"), LOCAL_TEXT("蓝鸟源码")}, {LOCAL_TEXT("源码"), LOCAL_TEXT("E4A源码")},
        {LOCAL_TEXT("蓝鸟类库"), LOCAL_TEXT("蓝鸟类库")}, {LOCAL_TEXT("类库"), LOCAL_TEXT("E4A类库")},
        {LOCAL_TEXT("apk"), LOCAL_TEXT("APK")},           {LOCAL_TEXT("UI"), LOCAL_TEXT("UI")},
        {LOCAL_TEXT("工具"), LOCAL_TEXT("工具")},
    };
    for (const Rule& rule : rules)
        if (ContainsText(fileName, rule.keyword, true)) return rule.category;
    return {};
}

FolderListing ListCloudFolder(const CloudFolder& folder, bool featured, std::string_view cloudDiskHost,
                              const OnlineRequestContext& context, int maxPages, ListingBudget* budget) {
    // Without a caller's budget, the limits are effectively unbounded.
    ListingBudget unlimited{std::numeric_limits<std::size_t>::max(), std::numeric_limits<std::size_t>::max()};
    ListingBudget& spent = budget ? *budget : unlimited;
    FolderListing listing;
    // A budget already used up by earlier folders gives an empty listing, with read false and no
    // failure.
    if (spent.reached) return listing;
    const OnlineResult<Text> folderPage = FetchFolderPage(folder, context, spent);
    if (!folderPage) {
        listing.failure = folderPage.failure;
        return listing;
    }
    const std::optional<FolderTokens> tokens = ReadFolderTokens(Utf8ToGbkText(*folderPage.value));
    if (!tokens) {
        listing.failure = LOCAL_TEXT("文件夹页面里找不到读取列表所需的令牌");
        return listing;
    }
    // Read stays true even if a later listing page fails.
    listing.read = true;
    const int lastPage = featured ? 1 : maxPages;
    // Pages stop early on a stop request or once the budget is reached.
    for (int page = 1; page <= lastPage && !context.stop.stop_requested() && !spent.reached; ++page) {
        const OnlineResult<Text> replyText =
            PostListingRequest(folder, cloudDiskHost, page, *tokens, context, spent);
        // A page that could not be read ends the folder with the rows read so far.
        if (!replyText) {
            listing.failure = replyText.failure;
            break;
        }
        const ListingReply reply = ParseListingReply(*replyText.value);
        // The featured folder's one page is read whatever it says.
        if (!featured && !reply.more) break;
        for (const CloudFile& file : reply.files) {
            // Reaching the row cap marks the budget as reached, which also ends the page loop and
            // any later folders.
            if (spent.rowsLeft == 0) {
                spent.reached = true;
                break;
            }
            --spent.rowsLeft;
            ResourceRow row;
            // The number is 1-based within this folder; the second, third and fifth rows of the
            // folder get 2, 3 and 5.
            row.columns = {std::to_string(listing.rows.size() + 1),
                           featured ? CategoryFromFileName(file.name) : folder.category,
                           file.name,
                           file.size,
                           file.time,
                           file.id};
            // Featured rows are marked with kFeaturedItemValue; every other row gets 0.
            row.value = featured ? kFeaturedItemValue : 0;
            listing.rows.push_back(std::move(row));
        }
    }
    return listing;
}

}  // namespace tvr
