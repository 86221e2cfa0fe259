#include "widgets/PictureDecode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace tvr {

QImage DecodePicture(std::string_view bytes, const PictureLimits& limits) {
    if (bytes.empty() || bytes.size() > limits.maxBytes) return {};
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    // Four bytes a pixel at most, in whole megabytes, as the reader's own guard.
    reader.setAllocationLimit(static_cast<int>(limits.maxPixels * 4 / (1024 * 1024) + 1));
    const QSize size = reader.size();
    if (!size.isValid() || static_cast<std::int64_t>(size.width()) * size.height() > limits.maxPixels)
        return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

}  // namespace tvr
