/*
 * Keeps a JsonText either in its 16 inline bytes or in a heap block whose pointer and flagged
 * length fill those bytes; assign reuses whatever storage fits and otherwise builds a fresh object
 * and moves it in.
 */
#include "json/JsonText.h"

#include <bit>

namespace tvr {

static_assert(sizeof(JsonText) == 16);
static_assert(std::endian::native == std::endian::little,
              "the heap flag is the last byte of the length word");

void JsonText::assign(const char* data, std::size_t size) {
    // A heap block of the same length is reused; the source may lie inside it.
    if (OnHeap() && HeapSize() == size) {
        std::memmove(HeapPointer(), data, size);
        return;
    }
    if (!OnHeap() && size <= kInlineCapacity) {
        std::memmove(bytes_, data, size);
        std::memset(bytes_ + size, 0, kInlineCapacity - size);
        bytes_[15] = static_cast<char>(size);
        return;
    }
    // Copying into a separate object before the move keeps a source inside the old heap block
    // readable until the copy is done.
    JsonText replacement;
    replacement.Set(data, size);
    *this = std::move(replacement);
}

void JsonText::Set(const char* data, std::size_t size) {
    // Clear frees nothing, so Set is only reached on objects owning no block: fresh ones in the
    // constructors and `replacement` in assign.
    Clear();
    if (size <= kInlineCapacity) {
        if (size > 0) std::memcpy(bytes_, data, size);
        bytes_[15] = static_cast<char>(size);
        return;
    }
    char* block = new char[size];
    std::memcpy(block, data, size);
    const std::uint64_t word = static_cast<std::uint64_t>(size) | kHeapFlag;
    std::memcpy(bytes_, &block, sizeof block);
    std::memcpy(bytes_ + 8, &word, sizeof word);
}

}  // namespace tvr
