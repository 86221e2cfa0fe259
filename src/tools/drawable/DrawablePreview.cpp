/*
 * Turns page options into the preview image. Each page's record is gathered into one input, and
 * the gradient is filled over the whole board. A second pass over every pixel then paints the
 * border and the cut corners from a corner mask of the same size.
 */
#include "tools/drawable/DrawablePreview.h"

#include "tools/drawable/DrawableCornerMask.h"
#include "widgets/ColourConversion.h"
#include "widgets/GradientFill.h"

namespace tvr {

int PreviewDirectionCode(int directionIndex) {
    switch (directionIndex) {
        case 1:
            return 6;  // right to left
        case 2:
            return 1;  // top to bottom
        case 3:
            return 5;  // bottom to top
        default:
            return 2;  // left to right
    }
}

QImage RenderDrawablePreview(QSize boardSize, const DrawablePreviewInput& input, const QColor& background) {
    // expandedTo keeps the image at least 1 by 1, so an empty board still gives a valid image and
    // mask; RGB32 lets each scan line be read as QRgb pixels.
    QImage image(boardSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(background);
    std::vector<QColor> colours;
    for (const std::int32_t colour : input.colours) colours.push_back(ColourFromBgr(colour));
    // The gradient covers the full rectangle first; the mask pass below overwrites only border and
    // cut pixels and leaves the rest as filled.
    FillGradient(image, image.rect(), colours, PreviewDirectionCode(input.directionIndex));

    // The cut corners always take the board background, whatever colour a
    // border drawn before left on the pen.
    const DrawableCornerMask mask(image.width(), image.height(), input.radius, input.cornerMode);
    const QRgb cut = background.rgb();
    const QRgb border = ColourFromBgr(input.borderColour).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A pixel with both bits takes the border colour when the border is on; with the
            // border off it falls through to the cut test.
            if (input.border && mask.isBorder(x, y))
                line[x] = border;
            else if (mask.isCut(x, y))
                line[x] = cut;
        }
    }
    return image;
}

QImage RenderBackgroundPreview(QSize boardSize, const BackgroundDrawableOptions& options,
                               const QColor& background) {
    DrawablePreviewInput input;
    input.colours.push_back(options.colours[kStartColour]);
    // The middle colour goes between start and end only when ticked, giving two or three colours
    // in order.
    if (options.middle) input.colours.push_back(options.colours[kMiddleColour]);
    input.colours.push_back(options.colours[kEndColour]);
    input.border = options.border;
    input.borderColour = options.colours[kBorderColour];
    // The radius list item read as pixels, e.g. index 4 gives 20, used as the corner ellipses'
    // width and height.
    input.radius = RadiusPixels(options.radiusIndex);
    input.cornerMode = options.cornerMode;
    input.directionIndex = options.directionIndex;
    return RenderDrawablePreview(boardSize, input, background);
}

QImage RenderSelectorPreview(QSize boardSize, const SelectorDrawableOptions& options, bool pressed,
                             const QColor& background) {
    const auto& colours = pressed ? options.pressed : options.normal;
    DrawablePreviewInput input;
    input.colours.assign(colours.begin(), colours.end());
    input.border = options.border;
    input.borderColour = pressed ? options.pressedBorder : options.normalBorder;
    input.radius = RadiusPixels(options.radiusIndex);
    input.cornerMode = options.cornerMode;
    input.directionIndex = options.directionIndex;
    return RenderDrawablePreview(boardSize, input, background);
}

}  // namespace tvr
