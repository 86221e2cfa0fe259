// Our code-page converter as a whole process, as the iconv command is run:
// reads a file a piece at a time, converts each piece and writes it to
// standard output. A piece ends after its last whole character; the rest
// goes before the next piece. Used by bench_text only.
//   text_whole_process to-utf8|to-local FILE
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "services/LocalCharset.h"

namespace {

constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

bool WriteAll(std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(1, data.data(), data.size());
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Where the whole characters at the front of `bytes` end. Local text: a byte
// below 0x30 is never part of a longer character, so a piece can end after
// the last one; without one, the characters are stepped over. UTF-8: before
// the last lead byte, unless the piece is the file's last.
std::size_t WholeCharactersEnd(std::string_view bytes, bool local, bool last) {
    if (last) return bytes.size();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t end = bytes.size();
    if (local) {
        while (end > 0 && p[end - 1] >= 0x30) --end;
        if (end > 0) return end;
        std::size_t step = 0;  // a character starting 4 bytes before the end is whole
        while (step + 4 <= bytes.size()) step += tvr::LocalCharLength(p + step, bytes.size() - step);
        return step;
    }
    while (end > 0 && (p[end - 1] & 0xC0) == 0x80) --end;
    return end > 0 ? end - 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const bool toUtf8 = std::strcmp(argv[1], "to-utf8") == 0;
    const int fd = open(argv[2], O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    std::string pending;
    const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
    for (;;) {
        const ssize_t n = read(fd, piece.get(), kPieceBytes);
        if (n < 0) return 1;
        pending.append(piece.get(), static_cast<std::size_t>(n));
        const std::size_t end = WholeCharactersEnd(pending, toUtf8, n == 0);
        const std::string_view whole(pending.data(), end);
        if (!WriteAll(toUtf8 ? tvr::LocalToUtf8(whole) : tvr::Utf8ToLocal(whole))) return 1;
        pending.erase(0, end);
        if (n == 0) break;
    }
    close(fd);
    return 0;
}
