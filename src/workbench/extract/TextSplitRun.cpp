#include "workbench/extract/TextSplitRun.h"

#include <string>

#include "services/LocalLiteral.h"
#include "services/TextSearch.h"

namespace tvr {

Text SplitSeparator(std::string_view typed) { return ReplaceAllText(typed, "\\n", "\r\n"); }

std::vector<Text> SplitTextPieces(std::string_view text, std::string_view typedSeparator) {
    if (text.empty()) return {};
    return SplitText(text, SplitSeparator(typedSeparator));
}

const Text& SplitRunningStatus() { return LOCAL_TEXT("正在分割文本~"); }

Text SplitFinishedStatus(std::size_t count) {
    return LOCAL_TEXT("分割文本-返回数组文本：") + std::to_string(count) + LOCAL_TEXT("个。");
}

const Text& NotSplitYetText() { return LOCAL_TEXT("你还未进行分割文本！"); }

}  // namespace tvr
