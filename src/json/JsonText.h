#pragma once
// The text of a node's name or value: a local text in 16 bytes, held inline up
// to 15 bytes (element names, numbers, literals and summaries all fit) and on
// the heap beyond. Half the size of a std::string, which halves the node
// table of large documents.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "services/Text.h"

namespace tvr {

class JsonText {
  public:
    static constexpr std::size_t kInlineCapacity = 15;

    JsonText() noexcept { Clear(); }
    JsonText(std::string_view text) { Set(text.data(), text.size()); }  // implicit by design
    JsonText(const char* text) : JsonText(std::string_view(text)) {}
    JsonText(const Text& text) : JsonText(std::string_view(text)) {}
    JsonText(const JsonText& other) { Set(other.data(), other.size()); }
    JsonText(JsonText&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.Clear();
    }
    ~JsonText() { Release(); }

    JsonText& operator=(const JsonText& other) {
        if (this != &other) assign(other.data(), other.size());
        return *this;
    }
    JsonText& operator=(JsonText&& other) noexcept {
        if (this != &other) {
            Release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.Clear();
        }
        return *this;
    }
    JsonText& operator=(std::string_view text) {
        assign(text.data(), text.size());
        return *this;
    }
    JsonText& operator=(const char* text) { return *this = std::string_view(text); }
    JsonText& operator=(const Text& text) { return *this = std::string_view(text); }

    void assign(const char* data, std::size_t size);
    void clear() noexcept {
        Release();
        Clear();
    }

    const char* data() const noexcept { return OnHeap() ? HeapPointer() : bytes_; }
    std::size_t size() const noexcept {
        return OnHeap() ? HeapSize() : static_cast<std::uint8_t>(bytes_[15]);
    }
    bool empty() const noexcept { return size() == 0; }
    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); }  // implicit by design
    Text str() const { return Text(view()); }

    friend bool operator==(const JsonText& a, const JsonText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const JsonText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const JsonText& a, const char* b) noexcept { return a.view() == b; }
    friend bool operator==(const JsonText& a, const Text& b) noexcept { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const JsonText& text) { return out << text.view(); }

    // Heap bytes owned besides the object itself.
    std::size_t HeapBytes() const noexcept { return OnHeap() ? HeapSize() : 0; }

  private:
    // Inline: bytes 0..14 hold the text and byte 15 its length. On the heap:
    // bytes 0..7 the pointer, bytes 8..15 the length with the top bit set.
    static constexpr std::uint64_t kHeapFlag = std::uint64_t{1} << 63;

    bool OnHeap() const noexcept { return (static_cast<std::uint8_t>(bytes_[15]) & 0x80) != 0; }
    char* HeapPointer() const noexcept {
        char* pointer;
        std::memcpy(&pointer, bytes_, sizeof pointer);
        return pointer;
    }
    std::size_t HeapSize() const noexcept {
        std::uint64_t word;
        std::memcpy(&word, bytes_ + 8, sizeof word);
        return static_cast<std::size_t>(word & ~kHeapFlag);
    }
    void Clear() noexcept { std::memset(bytes_, 0, sizeof bytes_); }
    void Release() noexcept {
        if (OnHeap()) delete[] HeapPointer();
    }
    void Set(const char* data, std::size_t size);

    alignas(8) char bytes_[16];
};

}  // namespace tvr
