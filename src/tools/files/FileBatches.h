#pragma once
// The four batches of the file search (zip, unzip, move, delete), run on the
// ticked rows of a search result, always in the folder that was searched.
// Each reports to the log window through `sink`: title changes and log lines
// (a tag followed directly by the row's name). Rows are done first to last;
// a failed row is logged and the batch goes on. A stop request ends the
// batch before its next row (or inside a long zip, unzip or copy).
#include <filesystem>
#include <functional>
#include <stop_token>
#include <vector>

#include "services/Text.h"
#include "tools/files/FileSearch.h"

namespace tvr {

class Trash;

struct BatchRequest {
    std::filesystem::path folder;  // the searched folder kept with the result
    std::vector<SearchRow> rows;   // the ticked rows, in list order
};

// The rows of `result` whose tick is set (`ticks` by row index; missing ones unset).
BatchRequest MakeBatchRequest(const SearchResult& result, const std::vector<bool>& ticks);

struct BatchEvent {
    enum class Kind { Title, Line };
    Kind kind;
    Text text;
};
using BatchSink = std::function<void(const BatchEvent&)>;

struct BatchOutcome {
    bool stopped = false;
    std::filesystem::path folderToOpen;  // empty: none (delete, or stopped)
};

// Output folders in the program folder, made when missing at the start of their batch.
std::filesystem::path ZipOutputFolder(const std::filesystem::path& programFolder);    // 压缩的文件
std::filesystem::path UnzipOutputFolder(const std::filesystem::path& programFolder);  // 解压的文件
std::filesystem::path MoveOutputFolder(const std::filesystem::path& programFolder);   // 移动的文件

// The archive name of a row without ".zip": a file's name without its last
// "." and what follows; a folder's whole name (and a file's whole name when
// nothing would be left, as for ".profile").
std::string ArchiveStem(const SearchRow& row);

// Each row into its own archive <stem>.zip in 压缩的文件 (a free name when
// that one is taken, logged on a line of its own). The title follows the
// progress of each archive and ends as "压缩完毕！".
BatchOutcome RunZipBatch(const BatchRequest& request, const std::filesystem::path& programFolder,
                         const BatchSink& sink, std::stop_token stop);

// Each archive into 解压的文件 (all into the same folder). A line says what
// was not unpacked; the title ends as "解压完毕！".
BatchOutcome RunUnzipBatch(const BatchRequest& request, const std::filesystem::path& programFolder,
                           const BatchSink& sink, std::stop_token stop);

// Each entry into 移动的文件, never replacing what is there.
BatchOutcome RunMoveBatch(const BatchRequest& request, const std::filesystem::path& programFolder,
                          const BatchSink& sink, std::stop_token stop);

// Whether some row cannot go to the trash: then the user is asked once
// (batch_texts::DeleteForGoodQuestion) before RunDeleteBatch.
bool DeleteNeedsConfirmation(const BatchRequest& request, Trash& trash);

// Each entry into the trash; an entry no trash can take is deleted for good
// only when `deleteForGoodWithoutTrash`, else its row fails. Links are
// removed themselves, never followed.
BatchOutcome RunDeleteBatch(const BatchRequest& request, Trash& trash, bool deleteForGoodWithoutTrash,
                            const BatchSink& sink, std::stop_token stop);

}  // namespace tvr
