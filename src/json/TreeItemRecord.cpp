/*
 * Encodes and decodes the tree file's record sequence. Encoding writes each text, a 0 byte and
 * five integers with the low byte first. Decoding walks the same layout from the start, and on any
 * fault it returns only the error, with no records.
 */
#include "json/TreeItemRecord.h"

#include <cstring>
#include <string>

#include "services/LocalLiteral.h"

namespace tvr {
namespace {

void AppendInteger(Bytes& out, std::int32_t value) {
    const auto word = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(word >> shift));
}

// Reads the four bytes from p[3] down to p[0], so 01 00 00 00 gives 1 and FF FF FF FF gives -1.
std::int32_t ReadInteger(const unsigned char* p) {
    std::uint32_t word = 0;
    for (int k = 3; k >= 0; --k) word = (word << 8) | p[k];
    return static_cast<std::int32_t>(word);
}

Text RecordFault(std::size_t number, const Text& fault) {
    return LOCAL_TEXT("文件已损坏：第") + std::to_string(number) + fault;
}

}  // namespace

std::optional<Bytes> EncodeTreeItemRecords(std::span<const TreeItemRecord> records) {
    Bytes out;
    for (const TreeItemRecord& record : records) {
        // An inner zero byte would end the text early when it is decoded, so the whole encoding is
        // refused.
        if (record.text.find('\0') != Text::npos) return std::nullopt;
        out.insert(out.end(), record.text.begin(), record.text.end());
        out.push_back(0);
        for (const std::int32_t value :
             {record.picture, record.selectedPicture, record.displayWord, record.itemValue, record.level})
            AppendInteger(out, value);
    }
    return out;
}

TreeItemDecoding DecodeTreeItemRecords(std::string_view bytes) {
    TreeItemDecoding result;
    std::size_t at = 0;
    // Empty input skips the loop and gives no records and an empty error.
    while (at < bytes.size()) {
        const std::size_t number = result.records.size() + 1;
        const std::size_t zero = bytes.find('\0', at);
        if (zero == std::string_view::npos) {
            result.records.clear();
            result.error = RecordFault(number, LOCAL_TEXT("项的文字没有结束符！"));
            return result;
        }
        // This counts the bytes after the zero; zero is below size, so it cannot wrap. With a size
        // of 30 and the zero at 5, 24 bytes remain, which is enough.
        if (bytes.size() - zero - 1 < kTreeItemIntegerBytes) {
            result.records.clear();
            result.error = RecordFault(number, LOCAL_TEXT("项不完整！"));
            return result;
        }
        const auto* integers = reinterpret_cast<const unsigned char*>(bytes.data() + zero + 1);
        result.records.push_back(TreeItemRecord{Text(bytes.substr(at, zero - at)), ReadInteger(integers),
                                                ReadInteger(integers + 4), ReadInteger(integers + 8),
                                                ReadInteger(integers + 12), ReadInteger(integers + 16)});
        // The next record starts right after this record's 20 integer bytes.
        at = zero + 1 + kTreeItemIntegerBytes;
    }
    return result;
}

}  // namespace tvr
