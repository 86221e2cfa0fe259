#pragma once
// The on-screen preview of a drawable: the gradient of its two or three
// colours in the chosen direction, its corners cut to the board background
// by the radius and corner mode, and its 1-pixel border when the border box
// is ticked. A pure function of the options; the page puts the picture on its
// board. Shadows are not drawn.
#include <QColor>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

#include "tools/drawable/DrawableOptions.h"

namespace tvr {

struct DrawablePreviewInput {
    std::vector<std::int32_t> colours;  // 0x00BBGGRR, first to last; two or three
    bool border = false;
    std::int32_t borderColour = 0;
    int radius = 0;  // pixels: the corner ellipses' width and height
    int cornerMode = 0;
    int directionIndex = 0;  // 从左到右, 从右到左, 从上到下, 从下到上
};

// The gradient direction code of FillGradient for a direction-list index;
// any other index runs left to right.
int PreviewDirectionCode(int directionIndex);

QImage RenderDrawablePreview(QSize boardSize, const DrawablePreviewInput& input, const QColor& background);

// The background page: start, middle (when ticked) and end colour, border.
QImage RenderBackgroundPreview(QSize boardSize, const BackgroundDrawableOptions& options,
                               const QColor& background);
// The selector page in its normal or pressed state, each with its own colours
// and border colour.
QImage RenderSelectorPreview(QSize boardSize, const SelectorDrawableOptions& options, bool pressed,
                             const QColor& background);

}  // namespace tvr
