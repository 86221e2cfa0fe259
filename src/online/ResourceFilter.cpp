/*
 * Builds the shown resource list from the full list and forms share links. CategoryKeyword maps a
 * tree leaf to the text sought in the category column. RowsOfCategory and RowsMatchingFileName
 * copy the chosen rows through AppendCopy, which numbers each copy afresh. ShareLink
 * percent-encodes a file id into a link path.
 */
#include "online/ResourceFilter.h"

#include <string>

#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "services/TextSearch.h"

namespace tvr {
namespace {

void AppendCopy(std::vector<ResourceRow>& shown, const ResourceRow& source, int picture) {
    ResourceRow copy = source;
    // The number follows the position in the new list and not in the source, so the first copy
    // gets "1" whatever number it had before.
    copy.columns[kNumberColumn] = std::to_string(shown.size() + 1);
    copy.picture = picture;
    shown.push_back(std::move(copy));
}

}  // namespace

std::optional<Text> CategoryKeyword(std::string_view leafText) {
    struct Leaf {
        const Text& text;
        const Text& keyword;
    };
    // Keywords match as substrings, so a short one reaches wide: "源码" for E4A源码 also finds
    // categories holding "精选源码" or "蓝鸟源码".
    const Leaf leaves[] = {
        {LOCAL_TEXT("蓝鸟源码"), LOCAL_TEXT("蓝鸟源码")}, {LOCAL_TEXT("UI美化"), LOCAL_TEXT("UI")},
        {LOCAL_TEXT("E4A类库"), LOCAL_TEXT("E4A类库")},   {LOCAL_TEXT("精选源码"), LOCAL_TEXT("精选源码")},
        {LOCAL_TEXT("E4A源码"), LOCAL_TEXT("源码")},      {LOCAL_TEXT("精选APP"), LOCAL_TEXT("精选app")},
        {LOCAL_TEXT("APP"), LOCAL_TEXT("app")},           {LOCAL_TEXT("编程工具"), LOCAL_TEXT("工具")},
        {LOCAL_TEXT("正则表达式"), LOCAL_TEXT("教材")},   {LOCAL_TEXT("源码例程"), LOCAL_TEXT("例程")},
        {LOCAL_TEXT("教程"), LOCAL_TEXT("教程")},         {LOCAL_TEXT("蓝鸟类库"), LOCAL_TEXT("蓝鸟类库")},
    };
    for (const Leaf& leaf : leaves)
        if (leaf.text == leafText) return leaf.keyword;
    return std::nullopt;
}

std::vector<ResourceRow> RowsOfCategory(const std::vector<ResourceRow>& fullList, std::string_view leafText) {
    std::vector<ResourceRow> shown;
    for (const ResourceRow& row : fullList)
        if (row.featured()) AppendCopy(shown, row, 0);
    // For a text that is not a leaf, only the featured rows are returned.
    if (const std::optional<Text> keyword = CategoryKeyword(leafText))
        for (const ResourceRow& row : fullList)
            if (ContainsText(row.category(), *keyword)) AppendCopy(shown, row, 1);
    return shown;
}

std::vector<ResourceRow> RowsMatchingFileName(const std::vector<ResourceRow>& fullList,
                                              std::string_view searchText) {
    std::vector<ResourceRow> shown;
    for (const ResourceRow& row : fullList)
        if (ContainsText(row.fileName(), searchText, true)) AppendCopy(shown, row, 1);
    return shown;
}

Text PercentEncodeComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    Text out;
    // Encoding runs over the UTF-8 bytes, so one non-ASCII character becomes several %HH groups.
    for (char c : LocalToUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            // The high nibble goes first, then the low one: a space, byte 0x20, gives "%20".
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

Text ShareLink(std::string_view cloudDiskHost, std::string_view fileId) {
    return "https://" + Text(cloudDiskHost) + "/" + PercentEncodeComponent(fileId);
}

}  // namespace tvr
