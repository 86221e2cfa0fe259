#include "widgets/QtText.h"

#include "services/LocalCharset.h"

namespace tvr {

QString QStringFromText(std::string_view text) {
    const std::u16string units = LocalToUtf16(text);
    return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

Text TextFromQString(const QString& text) {
    return Utf16ToLocal(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<std::size_t>(text.size())));
}

// Line ends are changed on the local text in one pass: CR and LF are single
// bytes there and never part of a longer character.
QString BoxTextFromText(std::string_view text) {
    Text lf;
    lf.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf.push_back(text[i]);
    return QStringFromText(lf);
}

namespace {

constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

// Where a piece that starts at `start` (a character start) ends: a character
// start about kPieceBytes further on, never between CR and LF. A byte below
// 0x30 is a character of its own in the local code page (no lead or trail
// byte is that small), so a piece ends behind the last one before the mark;
// a piece without one is walked character by character.
std::size_t PieceEnd(std::string_view text, std::size_t start) {
    if (text.size() - start <= kPieceBytes) return text.size();
    std::size_t end = start + kPieceBytes;
    std::size_t cut = end;
    while (cut > start && static_cast<unsigned char>(text[cut - 1]) >= 0x30) --cut;
    if (cut > start) {
        end = cut;
    } else {
        std::size_t at = start;
        while (at < end) at += LocalCharLength(text, at);
        end = at;
    }
    if (end < text.size() && text[end - 1] == '\r' && text[end] == '\n') ++end;
    return end;
}

}  // namespace

std::optional<QString> BoxTextFromText(std::string_view text, std::stop_token stop) {
    QString box;
    // A local byte never gives more than one UTF-16 unit.
    box.reserve(static_cast<qsizetype>(text.size()));
    Text lf;
    for (std::size_t start = 0; start < text.size();) {
        if (stop.stop_requested()) return std::nullopt;
        const std::size_t end = PieceEnd(text, start);
        lf.clear();
        for (std::size_t i = start; i < end; ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf.push_back(text[i]);
        const std::u16string units = LocalToUtf16(lf);
        box.append(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
        start = end;
    }
    return box;
}

Text TextFromBoxText(const QString& text) {
    const Text local = TextFromQString(text);
    Text crlf;
    crlf.reserve(local.size() + local.size() / 16);
    for (std::size_t i = 0; i < local.size(); ++i) {
        if (local[i] == '\n' && (i == 0 || local[i - 1] != '\r')) crlf.push_back('\r');
        crlf.push_back(local[i]);
    }
    return crlf;
}

std::optional<Text> TextFromBoxText(const QString& text, std::stop_token stop) {
    constexpr qsizetype kPieceUnits = qsizetype{1} << 20;
    Text crlf;
    crlf.reserve(static_cast<std::size_t>(text.size()) + static_cast<std::size_t>(text.size()) / 16);
    for (qsizetype start = 0; start < text.size();) {
        if (stop.stop_requested()) return std::nullopt;
        qsizetype end = std::min(text.size(), start + kPieceUnits);
        // A surrogate pair stays in one piece.
        if (end < text.size() && text.at(end - 1).isHighSurrogate()) ++end;
        const Text local = Utf16ToLocal(std::u16string_view(
            reinterpret_cast<const char16_t*>(text.utf16()) + start, static_cast<std::size_t>(end - start)));
        for (std::size_t i = 0; i < local.size(); ++i) {
            const char before = i > 0 ? local[i - 1] : (crlf.empty() ? '\0' : crlf.back());
            if (local[i] == '\n' && before != '\r') crlf.push_back('\r');
            crlf.push_back(local[i]);
        }
        start = end;
    }
    return crlf;
}

QString ShownHead(const QString& text, qsizetype count) {
    if (text.size() <= count) return text;
    if (count > 0 && text.at(count - 1).isHighSurrogate()) --count;
    return text.left(count) + QChar(0x2026);
}

}  // namespace tvr
