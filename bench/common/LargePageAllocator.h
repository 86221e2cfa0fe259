#pragma once
// What our code does for its large results, offered to the peers too: a
// buffer of megabytes asks the kernel for 2 MB pages (see
// services/LargePages.h), so neither side pays 512 page faults per 2 MB the
// other does not. A RapidJSON allocator (its documented Allocator concept)
// over malloc and realloc that does so.
#include <cstdlib>

#include "services/LargePages.h"

namespace bench {

class LargePageAllocator {
  public:
    static const bool kNeedFree = true;
    void* Malloc(std::size_t size) { return Advised(size ? std::malloc(size) : nullptr, size); }
    void* Realloc(void* original, std::size_t, std::size_t newSize) {
        if (newSize == 0) {
            std::free(original);
            return nullptr;
        }
        return Advised(std::realloc(original, newSize), newSize);
    }
    static void Free(void* pointer) { std::free(pointer); }

  private:
    static void* Advised(void* block, std::size_t size) {
        if (block && size >= (std::size_t{2} << 20)) tvr::AdviseLargePages(block, size);
        return block;
    }
};

}  // namespace bench
