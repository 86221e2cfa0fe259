#pragma once
// Pieces cut out of one text, kept as places in that text rather than as
// copies: a million pieces of a 20 MB text cost 16 bytes each, and the
// stamps put around every piece are kept once, however long they are. A
// piece's text is made only when it is read (when the list shows or copies
// it). The list shows at most kPieceRowLimit pieces; a run that finds more
// counts them all and keeps the first ones.
#include <cstddef>
#include <memory>
#include <vector>

#include "services/Text.h"

namespace tvr {

// The most rows the extraction and split lists take from one run.
inline constexpr std::size_t kPieceRowLimit = 1000000;

class TextPieces {
  public:
    TextPieces() = default;
    TextPieces(std::shared_ptr<const Text> text, Text frontStamp, Text backStamp);
    // One piece that is the whole of `text`, without stamps.
    static TextPieces Whole(Text text);

    // The piece at `offset` with `length` bytes of the text.
    void Add(std::size_t offset, std::size_t length);

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    // The front stamp, the piece, the back stamp.
    Text operator[](std::size_t index) const;
    // Every piece made into a text: for small results.
    std::vector<Text> ToTexts() const;

  private:
    struct Span {
        std::size_t offset;
        std::size_t length;
    };

    std::shared_ptr<const Text> text_;
    Text frontStamp_;
    Text backStamp_;
    std::vector<Span> spans_;
};

// What a run of the extraction or the split found.
struct PieceRun {
    TextPieces pieces;  // the first `limit` pieces
    std::size_t limit = kPieceRowLimit;
    std::size_t total = 0;  // every piece found, also those past the limit
    bool stopped = false;   // a stop request ended the run early
    // Fewer pieces kept than there are: past the limit, or stopped.
    bool cut() const { return stopped || total > pieces.size(); }
};

// Said behind the count when the list did not take every piece:
// "只列出前<n>个（列表上限<limit>行）。"; empty when it took them all.
Text PieceRowLimitNote(const PieceRun& run);

}  // namespace tvr
