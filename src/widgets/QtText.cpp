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

QString BoxTextFromText(std::string_view text) {
    QString box = QStringFromText(text);
    box.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return box;
}

Text TextFromBoxText(const QString& text) {
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return TextFromQString(crlf);
}

}  // namespace tvr
