#pragma once
// The byte loop shared by the formatter and the compressor: it copies JSON
// text while tracking only whether it is inside a string, so broken or partial
// text passes too. Strings are copied as they are, except that a raw TAB
// becomes "\t", another control byte "\u00XX" (also right after a backslash,
// which then begins that escape), and a raw line break ends an unterminated
// string. What happens to the bytes outside strings that the
// caller's stop table marks is the caller's business.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stop_token>

#include "json/LocalByteRun.h"

namespace tvr::json_detail {

// Where a scan stands between two calls.
struct JsonScanState {
    bool inString = false;
    bool escapePending = false;
    bool leadPending = false;  // the last byte began a double-byte character
};

// Runs [p, end) through the loop. `sink` provides
//   bool Put(const char* bytes, std::size_t count)  copies bytes to the output;
//   bool Outside(std::uint8_t byte)                 takes a stop byte outside strings;
// both return false to stop the scan at once. `outsideKinds` must stop at the
// double quote. Returns false when the sink stopped the scan, or when `stop`
// was requested (looked at once a megabyte; the output is then incomplete).
template <typename Sink>
bool ScanJsonText(JsonScanState& state, const std::uint8_t* p, const std::uint8_t* const end,
                  const ByteKindTable& outsideKinds, Sink& sink, std::stop_token stop = {}) {
    constexpr std::ptrdiff_t kStopCheckBytes = std::ptrdiff_t{1} << 20;
    const std::uint8_t* nextStopCheck = p;
    bool ok = true;
    while (ok && p < end) {
        if (p >= nextStopCheck) {
            if (stop.stop_requested()) return false;
            nextStopCheck = end - p > kStopCheckBytes ? p + kStopCheckBytes : end;
        }
        const std::uint8_t byte = *p;
        const char c = static_cast<char>(byte);
        if (state.leadPending) {
            state.leadPending = false;
            if (IsTrailByte(byte)) {
                ok = sink.Put(&c, 1);
                ++p;
                continue;
            }
        }
        if (byte == '"' && !state.escapePending) {
            state.inString = !state.inString;
            ok = sink.Put(&c, 1);
            ++p;
            continue;
        }
        if (!state.escapePending) {
            // Runs of bytes that are copied as they are, whole characters at a time.
            bool leadAtEnd = false;
            const auto* run =
                state.inString ? ScanStringRun(p, end, leadAtEnd) : ScanRun(p, end, outsideKinds, leadAtEnd);
            if (run != p) {
                ok = sink.Put(reinterpret_cast<const char*>(p), static_cast<std::size_t>(run - p));
                state.leadPending = leadAtEnd;
                p = run;
                continue;
            }
        }
        if (state.inString) {
            if (byte == '\\') {
                state.escapePending = !state.escapePending;
                ok = sink.Put(&c, 1);
            } else if (state.escapePending) {
                state.escapePending = false;
                if (byte == '\t') {
                    ok = sink.Put("t", 1);  // the backslash already written makes it "\t"
                } else if (byte < 0x20 && byte != '\r' && byte != '\n') {
                    const std::array<char, 6> escape = ControlEscape(byte);
                    ok = sink.Put(escape.data() + 1, escape.size() - 1);
                } else {
                    ok = sink.Put(&c, 1);
                    state.leadPending = IsLeadByte(byte);
                }
            } else if (byte == '\t') {
                ok = sink.Put("\\t", 2);
            } else if (byte == '\r' || byte == '\n') {
                state.inString = false;  // an unterminated string ends at the line break
            } else {
                // The only bytes left are control bytes, which JSON wants escaped.
                const std::array<char, 6> escape = ControlEscape(byte);
                ok = sink.Put(escape.data(), escape.size());
            }
        } else {
            ok = sink.Outside(byte);
        }
        ++p;
    }
    return ok;
}

}  // namespace tvr::json_detail
