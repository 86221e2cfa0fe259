/*
 * Decodes compound text with a single-pass Decoder. The Decoder tracks which character set is
 * designated to the left half (bytes 0x20–0x7E) and to the right half (0xA0–0xFF), as set by
 * escape sequences. Printable bytes collect into a run tied to one iconv name. The run is flushed
 * through iconv into UTF-8 whenever the set changes, at a control byte, at an escape and at the
 * end. UTF-8 and extended segments are converted on their own, straight into the output.
 */
#include "platform/CompoundText.h"

#include <iconv.h>

#include <algorithm>

namespace tvr {
namespace {

constexpr char kEscape = '\x1B';
// The single-byte C1 form of the control sequence introducer, used here only for direction marks.
constexpr unsigned char kControlSequenceIntroducer = 0x9B;

// The iconv name of a designated set, or nullptr when it is not converted.
// 94- and 94x94-sets are converted in their EUC form (high bit set), which is
// how they appear in the right half; left-half bytes get the bit added.
struct CharacterSet {
    // Null means bytes in this set are dropped by Take.
    const char* iconvName = nullptr;
    int bytesPerCharacter = 1;
};

const CharacterSet kAscii{"ASCII", 1};
const CharacterSet kLatin1{"ISO-8859-1", 1};

// Maps the final byte of an ESC - F designation to an ISO-8859 part. For example, 'B' gives
// ISO-8859-2. An unknown final gives an empty set, so its bytes are dropped.
CharacterSet NinetySixSet(char final) {
    switch (final) {
        case 'A':
            return {"ISO-8859-1", 1};
        case 'B':
            return {"ISO-8859-2", 1};
        case 'C':
            return {"ISO-8859-3", 1};
        case 'D':
            return {"ISO-8859-4", 1};
        case 'F':
            return {"ISO-8859-7", 1};
        case 'G':
            return {"ISO-8859-6", 1};
        case 'H':
            return {"ISO-8859-8", 1};
        case 'L':
            return {"ISO-8859-5", 1};
        case 'M':
            return {"ISO-8859-9", 1};
        case 'V':
            return {"ISO-8859-10", 1};
        case 'Y':
            return {"ISO-8859-13", 1};
        case '_':
            return {"ISO-8859-14", 1};
        case 'b':
            return {"ISO-8859-15", 1};
        default:
            return {};
    }
}

// Only the ASCII-like 94-sets are kept; any other final yields an empty set.
CharacterSet NinetyFourSet(char final) {
    switch (final) {
        case 'B':
        case 'J':
            return kAscii;  // JIS X 0201 Roman differs from ASCII in two signs only
        default:
            return {};
    }
}

// The double-byte sets are converted by their EUC encodings, two bytes per character.
CharacterSet NinetyFourSquaredSet(char final) {
    switch (final) {
        case 'A':
            return {"EUC-CN", 2};
        case 'B':
            return {"EUC-JP", 2};
        case 'C':
            return {"EUC-KR", 2};
        default:
            return {};
    }
}

// The character set named in an extended segment ("big5-0", "gbk-0", ...).
const char* ExtendedSegmentSet(std::string_view name) {
    // Only ASCII letters are folded, so "BIG5-0" matches "big5-0" and other bytes pass unchanged.
    std::string lower;
    for (const char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == "big5-0") return "BIG5";
    if (lower == "gbk-0") return "GBK";
    if (lower == "gb18030-0") return "GB18030";
    if (lower == "iso10646-1") return "UTF-16BE";
    return nullptr;
}

// Opens a fresh converter on every call. The output buffer holds four bytes per input byte plus
// eight.
void AppendConverted(std::string& out, const char* from, const std::string& bytes) {
    if (bytes.empty() || !from) return;
    iconv_t cd = iconv_open("UTF-8", from);
    // A set name iconv does not know appends nothing.
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    // iconv takes a non-const char**, hence the copy.
    std::string in = bytes;
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    std::string converted(in.size() * 4 + 8, '\0');
    char* outPtr = converted.data();
    std::size_t outLeft = converted.size();
    while (inLeft > 0) {
        // A successful call ends the loop. On an error, one byte is skipped and conversion resumes
        // from the next one.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) break;
        // Skip a byte that cannot be converted and go on.
        ++inPtr;
        --inLeft;
    }
    iconv_close(cd);
    // Only the bytes actually produced are appended: the buffer size minus what is left.
    out.append(converted.data(), converted.size() - outLeft);
}

class Decoder {
  public:
    explicit Decoder(std::string_view text) : text_(text) {}

    std::string Run() {
        while (pos_ < text_.size()) {
            const auto byte = static_cast<unsigned char>(text_[pos_]);
            if (byte == static_cast<unsigned char>(kEscape)) {
                Flush();
                Escape();
            } else if (byte == kControlSequenceIntroducer) {
                Flush();
                SkipDirectionSequence();
            } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte < 0xA0)) {
                Flush();
                if (byte == '\t' || byte == '\n') out_ += static_cast<char>(byte);
                ++pos_;
            } else {
                Take(byte);
                ++pos_;
            }
        }
        Flush();
        return out_;
    }

  private:
    // The high bit picks the right-half set. A byte whose set has no iconv name is dropped without
    // ending the run.
    void Take(unsigned char byte) {
        const bool right = byte >= 0x80;
        const CharacterSet& set = right ? right_ : left_;
        if (!set.iconvName) return;
        // Set names are compared as pointers; a different name flushes the pending run before the
        // new one starts.
        if (set.iconvName != runSet_) {
            Flush();
            runSet_ = set.iconvName;
        }
        // Double-byte sets are converted in their EUC (right-half) form.
        const bool addHighBit = !right && set.bytesPerCharacter == 2;
        run_ += static_cast<char>(addHighBit ? (byte | 0x80) : byte);
    }

    // Clears the run set too, so the next Take always starts a new run.
    void Flush() {
        AppendConverted(out_, runSet_, run_);
        run_.clear();
        runSet_ = nullptr;
    }

    // A sequence with no final byte before the end consumes the rest of the text. Unknown
    // intermediates are consumed and ignored. For example, ESC $ ) A puts EUC-CN in the right
    // half.
    void Escape() {
        // ESC, intermediate bytes 0x20..0x2F, one final byte 0x30..0x7E.
        std::size_t end = pos_ + 1;
        while (end < text_.size() && text_[end] >= 0x20 && text_[end] <= 0x2F) ++end;
        if (end >= text_.size()) {
            pos_ = text_.size();
            return;
        }
        const std::string_view intermediate = text_.substr(pos_ + 1, end - pos_ - 1);
        const char final = text_[end];
        pos_ = end + 1;
        if (intermediate == "(")
            left_ = NinetyFourSet(final);
        else if (intermediate == ")")
            right_ = NinetyFourSet(final);
        else if (intermediate == "-")
            right_ = NinetySixSet(final);
        else if (intermediate == "$(" || intermediate == "$")
            left_ = NinetyFourSquaredSet(final);
        else if (intermediate == "$)")
            right_ = NinetyFourSquaredSet(final);
        else if (intermediate == "%" && final == 'G')
            Utf8Segment();
        else if (intermediate == "%/")
            ExtendedSegment();
    }

    // UTF-8 up to ESC % @.
    void Utf8Segment() {
        // The segment runs to ESC % @ or to the end. The three-byte terminator is skipped and not
        // converted.
        const std::size_t end = text_.find("\x1B%@", pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        AppendConverted(out_, "UTF-8", std::string(text_.substr(pos_, stop - pos_)));
        pos_ = end == std::string_view::npos ? text_.size() : end + 3;
    }

    // ESC % / F M L name STX bytes: M and L give the length of name, STX and
    // bytes together.
    void ExtendedSegment() {
        // Fewer than two bytes left for M and L ends decoding.
        if (pos_ + 2 > text_.size()) {
            pos_ = text_.size();
            return;
        }
        const auto m = static_cast<unsigned char>(text_[pos_]);
        const auto l = static_cast<unsigned char>(text_[pos_ + 1]);
        pos_ += 2;
        // Each byte supplies seven bits, M high and L low. For example, M=0x80 and L=0x8A give
        // 0·128+10 = 10.
        const std::size_t length = (static_cast<std::size_t>(m & 0x7F) << 7) | (l & 0x7F);
        const std::string_view segment = text_.substr(pos_, length);
        // The length is clamped to the text, so a segment that claims too much simply takes what
        // remains.
        pos_ = std::min(text_.size(), pos_ + length);
        const std::size_t stx = segment.find('\x02');
        // A segment without STX has no name and is dropped. An unknown name gives nullptr, which
        // AppendConverted also drops.
        if (stx == std::string_view::npos) return;
        AppendConverted(out_, ExtendedSegmentSet(segment.substr(0, stx)),
                        std::string(segment.substr(stx + 1)));
    }

    // CSI 1 ], CSI 2 ], CSI ]: direction marks, which carry no text.
    void SkipDirectionSequence() {
        // Steps past the introducer, then through the closing ']'. A missing ']' consumes the rest
        // of the text.
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != ']') ++pos_;
        if (pos_ < text_.size()) ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    // These are the defaults until an escape designates another set: ASCII on the left, Latin-1 on
    // the right.
    CharacterSet left_ = kAscii;
    CharacterSet right_ = kLatin1;
    // The name of the set that run_ was collected in; null while the run is empty.
    const char* runSet_ = nullptr;
    std::string run_;
    std::string out_;
};

}  // namespace

// Each call uses a fresh Decoder, so no designation carries over between texts.
std::string CompoundTextToUtf8(std::string_view text) { return Decoder(text).Run(); }

}  // namespace tvr
