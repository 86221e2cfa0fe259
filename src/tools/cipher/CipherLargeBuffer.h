#pragma once
// Large cipher buffers (a text of many megabytes) ask the kernel for
// transparent huge pages before they are first written: touching hundreds of
// megabytes in 4 KB pages otherwise costs more than the cipher itself.
#include <cstddef>

namespace tvr {

// Advice only: does nothing for small buffers or where the kernel refuses.
void PreferHugePages(void* data, std::size_t length);

}  // namespace tvr
