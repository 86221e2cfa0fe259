#pragma once
// Find-next in the reply box of the web-request tester: where the next
// search starts, and the status texts of a hit or a miss. The search itself
// is the box's own find; positions are the box's own.
#include <cstddef>

#include "services/Text.h"

namespace tvr {

// A selection holding the previous hit is stepped over by one character; a
// bare caret is searched from, so a hit right at the caret (also at the very
// start of the reply) is found.
std::size_t FindNextSearchStart(std::size_t selectionStart, std::size_t selectionLength);

// "未找到" + needle + "。"
Text FindMissStatus(const Text& needle);
// "在位置" + position + "找到第" + hitCount + "个" + needle
Text FindHitStatus(long long position, int hitCount, const Text& needle);

}  // namespace tvr
