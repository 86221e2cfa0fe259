/*
 * Builds the coloured text of a sub-tab row from BGR constants, which ColourFromBgr turns into the
 * colours the buttons show.
 */
#include "app/SubTabRow.h"

#include "widgets/ColourConversion.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {
// BGR order, as ColourFromBgr reads it; the hover colour is set on every button on each call, not
// only on the current one.
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr std::int32_t kWhite = 0xFFFFFF;
}  // namespace

void HighlightSubTabRow(std::span<SuperButton* const> row, int page) {
    if (page < 0 || page >= static_cast<int>(row.size())) return;
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i]->setNormalTextColour(ColourFromBgr(static_cast<int>(i) == page ? kYellow : kWhite));
        row[i]->setHoverTextColour(ColourFromBgr(kYellow));
    }
}

}  // namespace tvr
