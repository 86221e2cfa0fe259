#include "widgets/PictureDecode.h"

#include <QBuffer>
#include <QImageReader>

namespace tvr {
namespace {

DecodedPicture Failed(PictureFailure failure) {
    DecodedPicture picture;
    picture.failure = failure;
    return picture;
}

}  // namespace

DecodedPicture DecodePicture(const QByteArray& bytes, const PictureLimits& limits) {
    if (bytes.isEmpty()) return Failed(PictureFailure::NoData);
    if (bytes.size() > limits.maxBytes) return Failed(PictureFailure::TooManyBytes);
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return Failed(PictureFailure::NotAPicture);
    QImageReader reader(&buffer);
    if (!reader.canRead()) return Failed(PictureFailure::NotAPicture);
    // A format that cannot tell its size before decoding is not decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return Failed(PictureFailure::NotAPicture);
    if (qint64{size.width()} * size.height() > limits.maxPixels) return Failed(PictureFailure::TooManyPixels);

    DecodedPicture picture;
    picture.format = reader.format();
    picture.animated = reader.supportsAnimation() && reader.imageCount() > 1;
    if (!reader.read(&picture.firstFrame) || picture.firstFrame.isNull())
        return Failed(PictureFailure::NotAPicture);
    // The decoder may still have produced more than it declared.
    const QSize decoded = picture.firstFrame.size();
    if (qint64{decoded.width()} * decoded.height() > limits.maxPixels)
        return Failed(PictureFailure::TooManyPixels);
    return picture;
}

}  // namespace tvr
