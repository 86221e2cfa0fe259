#pragma once
// How the process's allocator treats large blocks: the program works on
// texts of many megabytes on worker threads, and by default the allocator
// keeps what a large result used (raising its own thresholds as large blocks
// come and go, and keeping the free top of a worker's heap), so a page that
// has dropped a result still holds its memory. With a fixed threshold every
// block from a few megabytes up is the system's own pages, given back when
// freed, and a heap's free top goes back as well.
namespace tvr {

// Call once, at the start of the process, before any thread starts.
void ReturnLargeBlocksWhenFreed();

}  // namespace tvr
