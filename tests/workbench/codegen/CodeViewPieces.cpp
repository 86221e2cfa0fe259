/*
 * Turns the viewer's coloured text and a recording sink's segments into piece lists that compare
 * equal when both show the same text in the same colours. Both sides go through CodePieces, which
 * splits off line breaks and merges touching pieces of one colour.
 */
#include "CodeViewPieces.h"

#include "widgets/ColourConversion.h"
#include "widgets/QtText.h"

namespace testing_support {

std::vector<CodePiece> ViewerPieces(const tvr::LargeTextEdit& editor) {
    CodePieces pieces;
    const QString text = editor.toPlainText();
    qsizetype at = 0;
    for (const tvr::ColourRun& run : editor.colourRuns()) {
        // Runs are taken in order. Any text between the previous run's end and this run's start,
        // such as typed text, becomes a default-colour piece.
        if (run.start > at) pieces.Add(text.mid(at, run.start - at), CodePiece::kDefaultColour);
        pieces.Add(text.mid(run.start, run.end - run.start),
                   tvr::BgrFromColour(QColor::fromRgba(run.colour)));
        at = run.end;
    }
    if (at < text.size()) pieces.Add(text.mid(at), CodePiece::kDefaultColour);
    return pieces.pieces();
}

std::vector<CodePiece> RecordedPieces(const tvr::RecordingCodeSink& sink) {
    CodePieces pieces;
    for (const tvr::CodeSegment& segment : sink.Segments())
        pieces.Add(tvr::BoxTextFromText(segment.text), segment.colour);
    return pieces.pieces();
}

}  // namespace testing_support
