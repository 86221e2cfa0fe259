#pragma once
// Golden code texts: written in UTF-8 with LF, while the generators write
// local text with CR LF.
#include <string>
#include <string_view>

#include "services/LocalCharset.h"
#include "services/RecordingCodeSink.h"

namespace tvr {

inline std::string Crlf(std::string_view golden) {
    std::string out;
    for (const char c : golden) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

inline std::string Utf8Code(const RecordingCodeSink& sink) { return LocalToUtf8(sink.AllText()); }

}  // namespace tvr
