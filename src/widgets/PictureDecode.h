#pragma once
// The one place where a picture from the network or from a file is decoded:
// under a byte cap and a pixel cap, checked against the size the picture
// declares before any pixel is decoded (a small file can declare 9000 × 3000
// pixels, 108 MB once decoded). Safe on any thread.
#include <QByteArray>
#include <QImage>

namespace tvr {

struct PictureLimits {
    qsizetype maxBytes = qsizetype{64} << 20;
    qint64 maxPixels = 25000000;  // about 100 MB decoded
};

enum class PictureFailure { None, NoData, TooManyBytes, TooManyPixels, NotAPicture };

struct DecodedPicture {
    PictureFailure failure = PictureFailure::None;
    QImage firstFrame;
    // More than one frame: play the same bytes with QMovie (each frame has
    // the declared size, so the caps hold for every frame).
    bool animated = false;
    QByteArray format;  // "png", "gif", ...
};

DecodedPicture DecodePicture(const QByteArray& bytes, const PictureLimits& limits = {});

}  // namespace tvr
