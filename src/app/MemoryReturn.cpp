#include "app/MemoryReturn.h"

#include <cstddef>  // defines __GLIBC__ on the GNU C library

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tvr {

void ReturnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    // Blocks from 4 MiB up are mapped alone and unmapped when freed; setting
    // the threshold also keeps the trim threshold at its small default.
    constexpr int kMappedBlockBytes = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

}  // namespace tvr
