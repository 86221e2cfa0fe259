#pragma once
// Asks for 2 MB pages over the whole 2 MB blocks of a large fresh buffer, so
// filling it takes a few page faults per 2 MB instead of 512: for a result of
// tens of megabytes the page faults cost more than the work. Only advice:
// without it (or without transparent huge pages) the buffer works the same.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace tvr {

inline void AdviseLargePages(void* bytes, std::size_t size) {
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(bytes);
    const auto begin = (start + kLargePage - 1) & ~(kLargePage - 1);
    const auto end = (start + size) & ~(kLargePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace tvr
