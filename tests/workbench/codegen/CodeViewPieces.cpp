#include "CodeViewPieces.h"

#include <QTextBlock>
#include <QTextDocument>

#include "widgets/ColourConversion.h"
#include "widgets/QtText.h"

namespace testing_support {

std::vector<CodePiece> ViewerPieces(const QTextEdit& editor) {
    CodePieces pieces;
    const QTextDocument& document = *editor.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) pieces.Add(QStringLiteral("\n"), CodePiece::kLineBreak);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            pieces.Add(fragment.text(), tvr::BgrFromColour(fragment.charFormat().foreground().color()));
        }
    }
    return pieces.pieces();
}

std::vector<CodePiece> RecordedPieces(const tvr::RecordingCodeSink& sink) {
    CodePieces pieces;
    for (const tvr::CodeSegment& segment : sink.Segments())
        pieces.Add(tvr::BoxTextFromText(segment.text), segment.colour);
    return pieces.pieces();
}

}  // namespace testing_support
