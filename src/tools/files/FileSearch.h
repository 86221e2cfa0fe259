#pragma once
// Lists one folder (no recursion) by a file-name mask or by sub-folders and
// gives the rows of the result list (序号, 文件名, 文件类型). The result keeps
// the folder that was searched, so later batches act on it and not on what
// the folder box says by then.
#include <cstddef>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "services/Text.h"

namespace tvr {

struct SearchRow {
    Text number;            // 序号: "1", "2", ...
    Text name;              // 文件名: the entry's name as a local text
    Text type;              // 文件类型: text after the last "." of a file's name, or "文件夹"
    std::string entryName;  // the entry's own name on disk, never converted back from `name`
    bool isFolder = false;  // a real folder (a link to one is not followed and counts as a file)
};

enum class SearchStatus {
    Listed,       // rows hold what was found (perhaps nothing)
    MaskRefused,  // the mask holds a path separator; nothing was listed
    Stopped,      // a stop was asked for before the listing ended; rows hold part of it
};

struct SearchResult {
    SearchStatus status = SearchStatus::Listed;
    std::filesystem::path folder;  // the folder that was searched
    std::vector<SearchRow> rows;   // in name order (ASCII letters without case)
};

// The folder path of a folder text typed or chosen in the folder box.
std::filesystem::path SearchFolderFromText(const Text& folderText);

// The entries of `folder` whose names match `mask` (files and folders alike),
// without "." and "..". A folder that is missing, unreadable or not absolute
// gives no rows. The listing looks at `stop` as it goes.
SearchResult ListFilesByMask(const std::filesystem::path& folder, const Text& mask,
                             std::stop_token stop = {});

// The sub-folders of `folder`, each with the type "文件夹".
SearchResult ListSubfolders(const std::filesystem::path& folder, std::stop_token stop = {});

// The message shown when a mask is refused.
const Text& MaskRefusedMessage();

// The entry of a row joined to the searched folder with one separator.
std::filesystem::path EntryPath(const std::filesystem::path& folder, const std::string& entryName);

}  // namespace tvr
