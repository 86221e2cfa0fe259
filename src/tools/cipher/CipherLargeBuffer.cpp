/*
 * Gives madvise huge-page advice for the whole 2 MiB pages inside a buffer of at least 8 MiB, and
 * ignores its result.
 */
#include "tools/cipher/CipherLargeBuffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace tvr {

void PreferHugePages(void* data, std::size_t length) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (length < 4 * kHugePage) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Example: start 0x1001000 with length 16 MiB. first rounds up to 0x1200000 and last rounds
    // down to 0x2000000, which advises 14 MiB.
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + length) & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace tvr
