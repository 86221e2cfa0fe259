// Decoding pictures within the byte and pixel limits.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <string>

#include "widgets/PictureDecode.h"

namespace tvr {
namespace {

// Encodes a solid red image of the given size as PNG in memory, giving a valid picture whose byte
// length is known and whose pixel count is width × height.
std::string PngOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

TEST(DecodePicture, TakesOnlyPicturesWithinBothLimits) {
    const std::string png = PngOf(10, 8);
    EXPECT_EQ(DecodePicture(png).size(), QSize(10, 8));
    EXPECT_TRUE(DecodePicture("").isNull());
    EXPECT_TRUE(DecodePicture("<html>not a picture</html>").isNull());
    // A PNG cut down to its first 20 bytes must be refused.
    EXPECT_TRUE(DecodePicture(png.substr(0, 20)).isNull());
    EXPECT_TRUE(DecodePicture(png, {.maxBytes = png.size() - 1, .maxPixels = 80}).isNull());
    // 10 × 8 = 80 pixels: a limit of 79 refuses the picture and 80 takes it, just as one byte
    // under the file size refuses it, so both limits are inclusive.
    EXPECT_TRUE(DecodePicture(png, {.maxBytes = png.size(), .maxPixels = 79}).isNull());
    EXPECT_FALSE(DecodePicture(png, {.maxBytes = png.size(), .maxPixels = 80}).isNull());
}

}  // namespace
}  // namespace tvr
