#pragma once
// Reading the cloud-disk folders of the resource page: the two page tokens
// of a folder's web page, the paged listing requests of its files and the
// rows they give. Every routine blocks its caller; the page runs them on a
// worker, one folder at a time.
#include <optional>
#include <string_view>
#include <vector>

#include "app/OnlineSettings.h"
#include "online/OnlineRequests.h"
#include "online/ResourceRow.h"

namespace tvr {

inline constexpr int kMaxListingPages = 99;

struct FolderTokens {
    Text t;
    Text k;
};

// The tokens of the first pair of script lines
// "var a = 't';" LF TAB "var b = 'k';" of a folder page; nothing without one.
std::optional<FolderTokens> ReadFolderTokens(std::string_view folderPage);

// The form body of the listing request for `page` (1-based). The settings
// values are checked when read; the tokens, which come from the web page,
// are percent-encoded.
Text ListingRequestBody(const CloudFolder& folder, int page, const FolderTokens& tokens);

struct CloudFile {
    Text id;
    Text name;
    Text size;
    Text time;
};

struct ListingReply {
    bool more = false;  // the reply holds "sucess": the next page may be asked for
    std::vector<CloudFile> files;
};

// Reads one listing reply (UTF-8 JSON text of the service): the file objects,
// in reply order, with their string escapes undone.
ListingReply ParseListingReply(std::string_view replyUtf8);

// The category of a featured file, from keywords in its name (letter case
// ignored); empty when none is found.
Text CategoryFromFileName(std::string_view fileName);

struct FolderListing {
    bool read = false;  // the folder page gave its tokens
    std::vector<ResourceRow> rows;
    // Why the folder page, or a listing page, could not be read (then the
    // folder ends with the rows read before); empty when nothing failed.
    Text failure;
};

// What a whole listing may still take, over all its folders, so that a
// cloud host that pages forever cannot fill the memory: rows, and reply
// bytes (folder pages and listing replies). `reached` says the cap stopped it.
struct ListingBudget {
    std::size_t rowsLeft = 100000;
    std::size_t bytesLeft = std::size_t{64} << 20;
    bool reached = false;
};

// Lists one folder: the featured folder asks for its first page only and
// takes its categories from the file names; every other folder pages through
// the listing until a reply lacks "sucess" or `maxPages` pages were read. A
// listing reply that cannot be used (not reached, too slow, not a success)
// ends the folder as a failure, not as its last page.
// Rows are numbered from 1 within the folder.
// The budget, when given, is spent by this folder; once it is used up the
// folder ends with the rows it has.
FolderListing ListCloudFolder(const CloudFolder& folder, bool featured, std::string_view cloudDiskHost,
                              const OnlineRequestContext& context, int maxPages = kMaxListingPages,
                              ListingBudget* budget = nullptr);

}  // namespace tvr
