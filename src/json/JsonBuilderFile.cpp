#include "json/JsonBuilderFile.h"

#include "services/AtomicFile.h"
#include "services/LocalLiteral.h"

namespace tvr {

bool SaveJsonBuilderFile(const std::filesystem::path& file, const JsonBuilderTree& tree) {
    const std::optional<Bytes> bytes = EncodeTreeItemRecords(BuilderTreeToRecords(tree));
    return bytes && WriteFileAtomically(file, *bytes, 0644);
}

JsonBuilderTreeReading LoadJsonBuilderFile(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return {std::nullopt, LOCAL_TEXT("无法读取这个文件！")};
    TreeItemDecoding decoding = DecodeTreeItemRecords(*bytes);
    if (!decoding.error.empty()) return {std::nullopt, decoding.error};
    return BuilderTreeFromRecords(decoding.records);
}

}  // namespace tvr
