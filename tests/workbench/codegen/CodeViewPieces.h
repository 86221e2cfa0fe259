#pragma once
// The code viewer's content as runs of one colour, with each line break a
// run of its own, so the viewer can be compared with what a generator wrote
// to a recording sink.
#include <QString>
#include <cstdint>
#include <ostream>
#include <vector>

#include "services/RecordingCodeSink.h"
#include "widgets/LargeTextEdit.h"

namespace testing_support {

struct CodePiece {
    QString text;
    std::int32_t colour = kLineBreak;
    static constexpr std::int32_t kLineBreak = -1;
    static constexpr std::int32_t kDefaultColour = -2;  // text in no colour range
    bool operator==(const CodePiece&) const = default;
};

inline void PrintTo(const CodePiece& piece, std::ostream* out) {
    *out << '"' << piece.text.toStdString() << "\" 0x" << std::hex << piece.colour << std::dec;
}

class CodePieces {
  public:
    // Adds a text in one colour, splitting off its line breaks.
    void Add(const QString& text, std::int32_t colour) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) Append(QStringLiteral("\n"), CodePiece::kLineBreak);
            Append(lines[i], colour);
        }
    }
    const std::vector<CodePiece>& pieces() const { return pieces_; }

  private:
    void Append(const QString& text, std::int32_t colour) {
        if (text.isEmpty()) return;
        if (!pieces_.empty() && pieces_.back().colour == colour && colour != CodePiece::kLineBreak)
            pieces_.back().text += text;
        else
            pieces_.push_back({text, colour});
    }
    std::vector<CodePiece> pieces_;
};

std::vector<CodePiece> ViewerPieces(const tvr::LargeTextEdit& editor);
std::vector<CodePiece> RecordedPieces(const tvr::RecordingCodeSink& sink);

}  // namespace testing_support
