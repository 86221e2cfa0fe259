#include "app/MemoryReturn.h"

#include <cstddef>  // defines __GLIBC__ on the GNU C library

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tvr {

void ReturnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    // Blocks from 1 MiB up are mapped alone and unmapped when freed; setting
    // the threshold also keeps the trim threshold at its small default. A
    // higher threshold keeps the start-up's mid-sized blocks (images, font
    // caches) on the heap, where they stay resident after they are freed.
    constexpr int kMappedBlockBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

}  // namespace tvr
