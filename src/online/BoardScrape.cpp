/*
 * Scrapes a forum board page into threads. The page is matched by a strict pattern and, only when
 * that pattern finds nothing, by a looser one. Groups 1 to 3 of either pattern become the
 * category, link and title, and each link is cleaned.
 */
#include "online/BoardScrape.h"

#include "online/CommunityFetch.h"
#include "services/CodePages.h"
#include "services/RegexCollectGroups.h"
#include "services/TextCutting.h"
#include "services/TextSearch.h"

namespace tvr {

namespace {

// Category link closed by "</a>]</em>", then the title link of class "s xst".
constexpr std::string_view kThreadPattern =
    R"re(href=".*?">(.*?)</a>]</em> <a href="(.*?)" onclick=.*? class="s xst">(.*?)</a>[\s\S]*?">(.*?)</a> <a)re";
// This pattern drops the strict one's trailing `">…</a> <a` part and accepts any text before
// `class`, so rows without that tail still match.
constexpr std::string_view kLooseThreadPattern =
    R"re(">(.*?)</a>]</em> <a href="(.*?)" onclick=".*?class="s xst">(.*?)</a>)re";

}  // namespace

// For example, `forum.php?a=1&amp;b=2" x` becomes `forum.php?a=1&b=2`.
Text CleanThreadLink(std::string_view link) {
    Text cleaned = ReplaceAllText(link, "amp;", "", true);
    if (cleaned.find('"') != Text::npos) cleaned = TextBefore(cleaned, "\"");
    return cleaned;
}

std::vector<BoardThread> ScrapeBoardPage(std::string_view page) {
    std::vector<Text> categories;
    std::vector<Text> links;
    std::vector<Text> titles;
    // Group 1 fills categories, group 2 fills links and group 3 fills titles; the strict pattern's
    // fourth group is not collected.
    RegexCollectGroups(page, kThreadPattern, categories, links, 1, 2, &titles, 3);
    if (categories.empty())
        RegexCollectGroups(page, kLooseThreadPattern, categories, links, 1, 2, &titles, 3);
    std::vector<BoardThread> threads;
    threads.reserve(categories.size());
    for (std::size_t i = 0; i < categories.size(); ++i)
        threads.push_back({std::move(categories[i]), std::move(titles[i]), CleanThreadLink(links[i])});
    return threads;
}

OnlineResult<std::vector<BoardThread>> FetchBoardThreads(std::string_view address,
                                                         const OnlineRequestContext& context) {
    OnlineResult<Text> page = FetchCommunityFile(address, context);
    if (!page) return {{}, std::move(page.failure)};
    // The reply is UTF-8, but the scraper reads local text, so the page is converted first.
    return {ScrapeBoardPage(Utf8ToGbkText(*page.value)), {}};
}

}  // namespace tvr
