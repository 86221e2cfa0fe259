#pragma once
// The one way the program turns downloaded or stored bytes into a picture:
// within a byte limit and a pixel limit checked before the pixels are
// allocated, so a small file claiming a huge size cannot exhaust memory.
// Safe to call on a worker thread (it makes a QImage, not a QPixmap).
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tvr {

struct PictureLimits {
    std::size_t maxBytes = std::size_t{16} << 20;
    std::int64_t maxPixels = std::int64_t{40} * 1000 * 1000;
};

// A null image when the bytes are over a limit or are not a picture.
QImage DecodePicture(std::string_view bytes, const PictureLimits& limits = {});

}  // namespace tvr
