// MD5, SHA-256 and CRC-32 of 200 MB: our routines over the bytes in memory,
// beside md5sum and sha256sum run on the same bytes in a file (read from the
// page cache) and zlib's crc32 called directly.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/RatioReporter.h"
#include "tools/encoding/Digests.h"

extern char** environ;

namespace {

constexpr std::size_t kDataSize = 200u << 20;

// 200 MB of pseudo-random bytes (xorshift64), the same on every run.
const std::string& Data() {
    static const std::string data = [] {
        std::string d(kDataSize, '\0');
        std::uint64_t state = 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 0; i + 8 <= d.size(); i += 8) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            for (int b = 0; b < 8; ++b)
                d[i + static_cast<std::size_t>(b)] = static_cast<char>(state >> (8 * b));
        }
        return d;
    }();
    return data;
}

// The data written once to a temporary file, removed when the program ends.
class DataFile {
  public:
    DataFile() {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir && *dir ? dir : "/tmp") + "/tavrin-digest-bench-XXXXXX";
        const int fd = mkstemp(path_.data());
        if (fd < 0) std::abort();
        const std::string& data = Data();
        for (std::size_t done = 0; done < data.size();) {
            const ssize_t n = write(fd, data.data() + done, data.size() - done);
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
        close(fd);
    }
    ~DataFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

const std::string& DataPath() {
    static const DataFile file;
    return file.Path();
}

// Runs `program file` with its output discarded and waits for it.
bool RunTool(const char* program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string file = DataPath();
    char* argv[] = {const_cast<char*>(program), file.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kDataSize));
}

void Md5Hex(benchmark::State& state) {
    const tvr::ByteView bytes = tvr::BytesOf(Data());
    for (auto _ : state) benchmark::DoNotOptimize(tvr::Md5Hex(bytes));
    SetBytes(state);
}

void Sha256Hex(benchmark::State& state) {
    const tvr::ByteView bytes = tvr::BytesOf(Data());
    for (auto _ : state) benchmark::DoNotOptimize(tvr::Sha256Hex(bytes));
    SetBytes(state);
}

void Crc32Hex(benchmark::State& state) {
    const tvr::ByteView bytes = tvr::BytesOf(Data());
    for (auto _ : state) benchmark::DoNotOptimize(tvr::Crc32Hex(bytes));
    SetBytes(state);
}

void ToolBenchmark(benchmark::State& state, const char* program) {
    DataPath();
    for (auto _ : state)
        if (!RunTool(program)) {
            state.SkipWithError("the tool did not run");
            break;
        }
    SetBytes(state);
}

void Md5sum(benchmark::State& state) { ToolBenchmark(state, "md5sum"); }
void Sha256sum(benchmark::State& state) { ToolBenchmark(state, "sha256sum"); }

void ZlibCrc32(benchmark::State& state) {
    const std::string& data = Data();
    for (auto _ : state) {
        const unsigned long crc =
            crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()), data.size());
        benchmark::DoNotOptimize(crc);
    }
    SetBytes(state);
}

}  // namespace

BENCHMARK(Md5Hex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Md5sum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sha256Hex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Crc32Hex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ZlibCrc32)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"MD5 of 200 MB, vs md5sum", "Md5Hex/real_time", "Md5sum/real_time"},
         {"SHA-256 of 200 MB, vs sha256sum", "Sha256Hex/real_time", "Sha256sum/real_time"},
         {"CRC-32 of 200 MB, vs zlib crc32", "Crc32Hex/real_time", "ZlibCrc32/real_time"}});
}
