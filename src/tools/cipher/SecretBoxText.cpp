#include "tools/cipher/SecretBoxText.h"

#include <crypto++/misc.h>

#include <algorithm>
#include <string>

#include "services/LocalCharset.h"
#include "tools/cipher/SecretText.h"

namespace tvr {

Text SecretTextFromBoxText(const QString& text) {
    Text local = Utf16ToLocal(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                  static_cast<std::size_t>(text.size())));
    // Sized before it is filled: a buffer that grew would leave its old one behind.
    Text crlf;
    crlf.reserve(local.size() + static_cast<std::size_t>(std::count(local.begin(), local.end(), '\n')));
    for (std::size_t i = 0; i < local.size(); ++i) {
        if (local[i] == '\n' && (i == 0 || local[i - 1] != '\r')) crlf.push_back('\r');
        crlf.push_back(local[i]);
    }
    WipeText(local);
    return crlf;
}

QString SecretBoxTextFromText(Text& text) {
    // CR LF becomes "\n" in place: the text only shrinks.
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) text[out++] = text[i];
    text.resize(out);
    std::u16string units = LocalToUtf16(text);
    WipeText(text);
    QString box = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
    units.resize(units.capacity());
    CryptoPP::SecureWipeArray(units.data(), units.size());
    return box;
}

}  // namespace tvr
