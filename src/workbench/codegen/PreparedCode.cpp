#include "workbench/codegen/PreparedCode.h"

#include <QString>

#include "services/LocalCharset.h"
#include "widgets/ColourConversion.h"

namespace tvr {
namespace {

// A large text is converted in pieces of about this many bytes, so the
// UTF-16 of a piece stays small and the result is written once.
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

// A byte below "0" is never the second byte of a local character (those are
// 0x30 and above), so a piece may end right after one.
std::size_t ChunkEnd(std::string_view text, std::size_t from) {
    if (text.size() - from <= kChunkBytes) return text.size();
    for (std::size_t i = from + kChunkBytes; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 0x30) return i + 1;
    return text.size();
}

// False when the stop came first.
bool AppendConverted(QString& out, std::string_view text, const std::stop_token& stop) {
    for (std::size_t from = 0; from < text.size();) {
        if (stop.stop_requested()) return false;
        const std::size_t end = ChunkEnd(text, from);
        const std::u16string units = LocalToUtf16(text.substr(from, end - from));
        out.append(QStringView(units.data(), static_cast<qsizetype>(units.size())));
        from = end;
    }
    return true;
}

// A piece as the viewer's box holds it: each CR LF becomes "\n" (CR and LF
// are never part of a longer local character), the rest turned into UTF-16.
// A CR at the piece's end is a line end of its own, as it is when the piece
// is appended alone: it never joins an LF that starts the next piece.
bool AppendBoxText(QString& out, std::string_view piece, const std::stop_token& stop) {
    std::size_t from = 0;
    for (std::size_t crlf = piece.find("\r\n"); crlf != std::string_view::npos;
         crlf = piece.find("\r\n", from)) {
        if (!AppendConverted(out, piece.substr(from, crlf - from), stop)) return false;
        out.append(QChar(u'\n'));
        from = crlf + 2;
    }
    if (!AppendConverted(out, piece.substr(from), stop)) return false;
    if (piece.ends_with('\r')) out.back() = QChar(u'\n');
    return true;
}

}  // namespace

void PreparedCodeSink::Append(std::string_view text, std::int32_t colour) {
    if (text.empty()) return;
    local_ += text;
    pieces_.push_back({local_.size(), colour});
}

void PreparedCodeSink::Clear() {
    local_.clear();
    pieces_.clear();
}

PreparedCode PreparedCodeSink::Take() { return *Take(std::stop_token{}); }

std::optional<PreparedCode> PreparedCodeSink::Take(std::stop_token stop) {
    PreparedCode code;
    QString text;
    // A local character gives at most as many UTF-16 units as it has bytes.
    text.reserve(static_cast<qsizetype>(local_.size()));
    std::size_t start = 0;
    bool whole = true;
    for (const Piece& piece : pieces_) {
        const qsizetype boxStart = text.size();
        whole = AppendBoxText(text, std::string_view(local_).substr(start, piece.end - start), stop);
        if (!whole) break;
        start = piece.end;
        const QRgb colour = ColourFromBgr(piece.colour).rgba();
        if (!code.runs.empty() && code.runs.back().end == boxStart && code.runs.back().colour == colour)
            code.runs.back().end = text.size();
        else if (text.size() > boxStart)
            code.runs.push_back({boxStart, text.size(), colour});
    }
    Clear();
    if (!whole || !code.text.SetText(std::move(text), stop)) return std::nullopt;
    return code;
}

}  // namespace tvr
