/*
 * Runs the zip, unzip, move and delete batches over the ticked rows of a search, one row at a time
 * on the calling thread, reporting through the sink as title events and tagged line events. The
 * stop token is checked before every row and again after a failing step; a stop returns at once
 * with true and no folder, writing no line for that row. Zip, unzip and move write into fixed
 * folders under the program folder, made first if needed; delete goes through the Trash and
 * finishes its batch on every exit.
 */
#include "tools/files/FileBatches.h"

#include <system_error>

#include "platform/Trash.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "tools/files/BatchTexts.h"
#include "tools/files/FileTree.h"
#include "tools/files/OneLineName.h"
#include "tools/files/ZipCompress.h"
#include "tools/files/ZipExtract.h"

namespace tvr {

namespace fs = std::filesystem;
namespace texts = batch_texts;

namespace {

// A row's entry must be one plain name inside the searched folder.
bool IsPlainEntryName(const std::string& name) {
    // Rejects names that point at the folder itself, its parent or a deeper path, so EntryPath
    // gives one entry directly inside the folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Titles and lines name entries as one line each: a line break in a name
// shows as "\n" instead of cutting the line.
void Title(const BatchSink& sink, const Text& text) {
    // An empty sink is allowed; the events are then dropped.
    if (sink) sink({BatchEvent::Kind::Title, OneLineName(text)});
}

void Line(const BatchSink& sink, const Text& tag, const Text& name) {
    if (sink) sink({BatchEvent::Kind::Line, tag + OneLineName(name)});
}

fs::path PrepareOutputFolder(const fs::path& folder) {
    std::error_code error;
    // The error_code form never throws and its error is not looked at; a folder that already
    // exists is fine.
    fs::create_directories(folder, error);
    return folder;
}

const Text& TagOf(ZipResult result, const Text& succeeded, const Text& failed) {
    switch (result) {
        case ZipResult::Success:
            return succeeded;
        case ZipResult::Failure:
            return failed;
        default:
            return texts::BadArgument();
    }
}

ZipProgress TitleProgress(const BatchSink& sink) {
    // The callback keeps a reference to the sink, so it must not be used after the sink is gone;
    // each batch keeps both alive for its whole run.
    return [&sink](int percent) { Title(sink, texts::ZipProgressTitle(percent)); };
}

}  // namespace

BatchRequest MakeBatchRequest(const SearchResult& result, const std::vector<bool>& ticks) {
    BatchRequest request;
    request.folder = result.folder;
    // Pairs rows and ticks by index up to the shorter list, keeping order: three rows with ticks
    // {true, false} give only the first row.
    for (std::size_t i = 0; i < result.rows.size() && i < ticks.size(); ++i)
        if (ticks[i]) request.rows.push_back(result.rows[i]);
    return request;
}

fs::path ZipOutputFolder(const fs::path& programFolder) { return programFolder / "压缩的文件"; }
fs::path UnzipOutputFolder(const fs::path& programFolder) { return programFolder / "解压的文件"; }
fs::path MoveOutputFolder(const fs::path& programFolder) { return programFolder / "移动的文件"; }

std::string ArchiveStem(const SearchRow& row) {
    if (row.isFolder) return row.entryName;
    const std::size_t dot = row.entryName.rfind('.');
    // A leading dot is part of the name, not an extension: ".profile" stays whole, while
    // "a.tar.gz" gives "a.tar".
    if (dot == std::string::npos || dot == 0) return row.entryName;
    return row.entryName.substr(0, dot);
}

BatchOutcome RunZipBatch(const BatchRequest& request, const fs::path& programFolder, const BatchSink& sink,
                         std::stop_token stop) {
    const fs::path out = PrepareOutputFolder(ZipOutputFolder(programFolder));
    const ZipProgress progress = TitleProgress(sink);
    for (const SearchRow& row : request.rows) {
        if (stop.stop_requested()) return {true, {}};
        CompressOutcome outcome;
        if (IsPlainEntryName(row.entryName)) {
            const std::string stem = ArchiveStem(row);
            outcome = CompressToZip(EntryPath(request.folder, row.entryName), out, stem, out, progress, stop);
            // A failed compression during a stop is taken as the stop, not as a failure of the
            // row.
            if (outcome.result == ZipResult::Failure && stop.stop_requested()) return {true, {}};
            Line(sink, TagOf(outcome.result, texts::ZipSucceeded(), texts::ZipFailed()), row.name);
            // A different archive name means the stem's .zip was taken, so a second line names the
            // file that was written.
            if (outcome.result == ZipResult::Success && outcome.archive.filename() != stem + ".zip")
                Line(sink, texts::ArchiveRenamed(), Utf8ToLocal(outcome.archive.filename().native()));
        } else {
            Line(sink, texts::BadArgument(), row.name);
        }
    }
    Title(sink, texts::ZipDoneTitle());
    return {false, out};
}

BatchOutcome RunUnzipBatch(const BatchRequest& request, const fs::path& programFolder, const BatchSink& sink,
                           std::stop_token stop) {
    const fs::path out = PrepareOutputFolder(UnzipOutputFolder(programFolder));
    const ZipProgress progress = TitleProgress(sink);
    for (const SearchRow& row : request.rows) {
        if (stop.stop_requested()) return {true, {}};
        ExtractOutcome outcome;
        // Starting from BadArgument gives a bad name the bad-argument tag and its reason text
        // without calling ExtractZip.
        outcome.result = ZipResult::BadArgument;
        if (IsPlainEntryName(row.entryName)) {
            outcome = ExtractZip(EntryPath(request.folder, row.entryName), out, progress, stop);
            if (outcome.result == ZipResult::Failure && stop.stop_requested()) return {true, {}};
        }
        Line(sink, texts::UnzipTag(outcome), row.name + texts::UnzipProblem(outcome));
        // The counts line starts with an indent, not a tag, so it goes to the sink as it is.
        if (const Text counts = texts::UnzipCounts(outcome); !counts.empty() && sink)
            sink({BatchEvent::Kind::Line, counts});
    }
    Title(sink, texts::UnzipDoneTitle());
    return {false, out};
}

BatchOutcome RunMoveBatch(const BatchRequest& request, const fs::path& programFolder, const BatchSink& sink,
                          std::stop_token stop) {
    const fs::path out = PrepareOutputFolder(MoveOutputFolder(programFolder));
    for (const SearchRow& row : request.rows) {
        if (stop.stop_requested()) return {true, {}};
        Title(sink, texts::MovingTitle(row.name));
        const bool moved =
            IsPlainEntryName(row.entryName) &&
            MoveEntry(EntryPath(request.folder, row.entryName), EntryPath(out, row.entryName), stop);
        // A failure during a stop ends the batch without a line, as in the other batches.
        if (!moved && stop.stop_requested()) return {true, {}};
        Line(sink, moved ? texts::MoveSucceeded() : texts::MoveFailed(), row.name);
    }
    return {false, out};
}

bool DeleteNeedsConfirmation(const BatchRequest& request, Trash& trash) {
    for (const SearchRow& row : request.rows) {
        if (!IsPlainEntryName(row.entryName)) continue;
        const fs::path entry = EntryPath(request.folder, row.entryName);
        std::error_code error;
        // symlink_status does not follow links, so a dangling link still counts as present;
        // entries already gone never ask.
        if (fs::symlink_status(entry, error).type() != fs::file_type::not_found && !trash.CanTake(entry))
            return true;
    }
    return false;
}

BatchOutcome RunDeleteBatch(const BatchRequest& request, Trash& trash, bool deleteForGoodWithoutTrash,
                            const BatchSink& sink, std::stop_token stop) {
    // The batch's moves are flushed once, at its end or its stop.
    struct Finish {
        Trash& trash;
        ~Finish() { trash.FinishBatch(); }
    } finish{trash};
    for (const SearchRow& row : request.rows) {
        if (stop.stop_requested()) return {true, {}};
        Title(sink, texts::DeletingTitle(row.name));
        bool deleted = false;
        if (IsPlainEntryName(row.entryName)) {
            const fs::path entry = EntryPath(request.folder, row.entryName);
            const TrashOutcome outcome = trash.MoveToTrash(entry);
            deleted = outcome == TrashOutcome::Trashed ||
                      (outcome == TrashOutcome::NoTrash && deleteForGoodWithoutTrash && RemoveTree(entry));
        }
        Line(sink, deleted ? texts::DeleteSucceeded() : texts::DeleteFailed(), row.name);
    }
    return {};
}

}  // namespace tvr
