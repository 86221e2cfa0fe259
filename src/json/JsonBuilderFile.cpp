/*
 * Saves and loads the builder tree through its record encoding. Loading refuses the whole file at
 * the first failure: too large, unreadable, a damaged record, or records the builder cannot show.
 */
#include "json/JsonBuilderFile.h"

#include "services/AtomicFile.h"
#include "services/FileSizeText.h"
#include "services/LocalLiteral.h"

namespace tvr {

bool SaveJsonBuilderFile(const std::filesystem::path& file, const JsonBuilderTree& tree) {
    // Encoding fails before the write, so the file on disk is not touched.
    const std::optional<Bytes> bytes = EncodeTreeItemRecords(BuilderTreeToRecords(tree));
    return bytes && WriteFileAtomically(file, *bytes, 0644);
}

JsonBuilderTreeReading LoadJsonBuilderFile(const std::filesystem::path& file) {
    const FileReading bytes = ReadRegularFile(file);
    // Oversize files are refused before reading, with the size set against kMostFileBytes.
    if (bytes.tooLarge)
        return {std::nullopt,
                LOCAL_TEXT("文件太大,无法读取！") + SizeAgainstLimitText(bytes.size, kMostFileBytes)};
    if (bytes.status != FileReadStatus::Read) return {std::nullopt, LOCAL_TEXT("无法读取这个文件！")};
    TreeItemDecoding decoding = DecodeTreeItemRecords(bytes.content);
    if (!decoding.error.empty()) return {std::nullopt, decoding.error};
    // BuilderTreeFromRecords can still refuse records that decoded well.
    return BuilderTreeFromRecords(decoding.records);
}

}  // namespace tvr
