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

QString ShownHead(const QString& text, qsizetype count) {
    if (text.size() <= count) return text;
    if (count > 0 && text.at(count - 1).isHighSurrogate()) --count;
    return text.left(count) + QChar(0x2026);
}

}  // namespace tvr
