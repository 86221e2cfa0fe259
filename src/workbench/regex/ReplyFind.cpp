/*
 * Computes where find-next resumes and builds the hit and miss status texts from local literals,
 * the needle and decimal numbers.
 */
#include "workbench/regex/ReplyFind.h"

#include <string>

#include "services/LocalLiteral.h"

namespace tvr {

std::size_t FindNextSearchStart(std::size_t selectionStart, std::size_t selectionLength) {
    // For example, a selection at 5 of length 3 resumes at 6, while a caret at 5 resumes at 5.
    return selectionLength == 0 ? selectionStart : selectionStart + 1;
}

Text FindMissStatus(const Text& needle) { return LOCAL_TEXT("未找到") + needle + LOCAL_TEXT("。"); }

Text FindHitStatus(long long position, int hitCount, const Text& needle) {
    return LOCAL_TEXT("在位置") + std::to_string(position) + LOCAL_TEXT("找到第") + std::to_string(hitCount) +
           LOCAL_TEXT("个") + needle;
}

}  // namespace tvr
