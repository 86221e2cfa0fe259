/*
 * Holds the pieces of one shared text as offset and length spans, and builds a piece's text, with
 * its stamps around it, only when that piece is read. ToTexts reads every piece in order, and
 * PieceRowLimitNote words how many pieces a run kept.
 */
#include "workbench/extract/TextPieces.h"

#include <string>
#include <utility>

#include "services/LocalLiteral.h"

namespace tvr {

TextPieces::TextPieces(std::shared_ptr<const Text> text, Text frontStamp, Text backStamp)
    : text_(std::move(text)), frontStamp_(std::move(frontStamp)), backStamp_(std::move(backStamp)) {}

TextPieces TextPieces::Whole(Text text) {
    const std::size_t length = text.size();
    // The length is read before the text is moved into the shared copy, because a moved-from
    // string is left unspecified.
    TextPieces pieces(std::make_shared<const Text>(std::move(text)), {}, {});
    pieces.Add(0, length);
    return pieces;
}

void TextPieces::Add(std::size_t offset, std::size_t length) { spans_.push_back({offset, length}); }

Text TextPieces::operator[](std::size_t index) const {
    // An index past the end gives an empty text rather than failing.
    if (index >= spans_.size()) return {};
    const Span& span = spans_[index];
    Text piece;
    piece.reserve(frontStamp_.size() + span.length + backStamp_.size());
    piece += frontStamp_;
    // Without a shared text, only the two stamps are joined.
    if (text_) piece.append(*text_, span.offset, span.length);
    piece += backStamp_;
    return piece;
}

std::vector<Text> TextPieces::ToTexts() const {
    std::vector<Text> texts;
    texts.reserve(spans_.size());
    for (std::size_t i = 0; i < spans_.size(); ++i) texts.push_back((*this)[i]);
    return texts;
}

Text PieceRowLimitNote(const PieceRun& run) {
    // Empty when every piece found was kept. With total 1200000 and 1000000 kept, the note names
    // 1000000 twice, once as the count kept and once as the limit.
    if (run.total <= run.pieces.size()) return {};
    return LOCAL_TEXT("只列出前") + std::to_string(run.pieces.size()) + LOCAL_TEXT("个（列表上限") +
           std::to_string(run.limit) + LOCAL_TEXT("行）。");
}

}  // namespace tvr
