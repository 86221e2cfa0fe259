// The formatter or the compressor as a whole process, as jq is run: reads a
// file, writes the result to standard output. Used by bench_json only.
//   json_whole_process format|compress FILE
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "json/JsonCompressor.h"
#include "json/JsonFormatter.h"

namespace {

bool ReadWhole(const char* path, std::string& out) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    fstat(fd, &info);
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = read(fd, out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    out.resize(done);
    return true;
}

bool WriteWhole(std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(1, data.data(), data.size());
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::string text;
    if (!ReadWhole(argv[2], text)) return 1;
    if (std::strcmp(argv[1], "format") == 0) {
        tvr::JsonFormatter formatter;
        formatter.SetOutputLimit(std::size_t{1} << 31);
        if (!formatter.Format(text)) return 1;
        return WriteWhole(formatter.TakeText()) ? 0 : 1;
    }
    tvr::JsonCompressor compressor;
    compressor.Compress(text);
    return WriteWhole(compressor.TakeText()) ? 0 : 1;
}
