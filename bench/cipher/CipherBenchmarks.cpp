// AES in the envelope over a 100 MB file beside the openssl command line
// doing the same work on the same file in the same run, both with the same
// file work: the plain file read, the sealed form written to a file and read
// back, the opened bytes written to a file and that file compared with the
// plain one. openssl: enc -aes-256-ctr with PBKDF2 at the same count, dgst
// -sha256 -hmac to tag, dgst again to check the tag, enc -d, and a compare.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/RatioReporter.h"
#include "tools/cipher/CipherEnvelope.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDataSize = 100u << 20;
constexpr int kAesNumber = 17;
const char* const kPassword = "bench password";
const char* const kHmacKey = "bench mac key";

// A folder of its own under the temporary folder, removed at exit.
const fs::path& WorkFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "cipher-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    static const struct Cleanup {
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } cleanup;
    return folder;
}

const fs::path& PlainFile() {
    static const fs::path file = [] {
        std::vector<char> data(kDataSize);
        std::mt19937_64 random(42);
        for (std::size_t i = 0; i + 8 <= data.size(); i += 8) {
            const std::uint64_t v = random();
            std::memcpy(data.data() + i, &v, 8);
        }
        const fs::path path = WorkFolder() / "plain.bin";
        std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
        return path;
    }();
    return file;
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::vector<std::uint8_t> data(fs::file_size(path));
    std::ifstream(path, std::ios::binary)
        .read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return data;
}

// Compares two files in small pieces, as cmp does.
bool SameContents(const fs::path& a, const fs::path& b) {
    std::ifstream inA(a, std::ios::binary), inB(b, std::ios::binary);
    std::vector<char> pieceA(1 << 16), pieceB(1 << 16);
    while (inA && inB) {
        inA.read(pieceA.data(), static_cast<std::streamsize>(pieceA.size()));
        inB.read(pieceB.data(), static_cast<std::streamsize>(pieceB.size()));
        if (inA.gcount() != inB.gcount() ||
            std::memcmp(pieceA.data(), pieceB.data(), static_cast<std::size_t>(inA.gcount())) != 0)
            return false;
    }
    return inA.eof() && inB.eof();
}

// Runs a program with an argument vector (no shell) and waits for it.
bool Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WriteFile(const fs::path& path, std::string_view data) {
    std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

void EnvelopeAes100MB(benchmark::State& state) {
    const fs::path sealedFile = WorkFolder() / "ours.enc";
    const fs::path openedFile = WorkFolder() / "ours.dec";
    for (auto _ : state) {
        const std::vector<std::uint8_t> plain = ReadFile(PlainFile());
        const tvr::CipherOutcome<tvr::Text> sealed =
            tvr::SealEnvelope(plain, kPassword, kAesNumber, tvr::kEnvelopeIterations);
        WriteFile(sealedFile, sealed.value);
        const std::vector<std::uint8_t> read = ReadFile(sealedFile);
        const tvr::CipherOutcome<tvr::Bytes> opened = tvr::OpenEnvelope(
            std::string_view(reinterpret_cast<const char*>(read.data()), read.size()), kPassword, kAesNumber);
        if (!opened.ok()) state.SkipWithError("the envelope did not open");
        WriteFile(openedFile,
                  std::string_view(reinterpret_cast<const char*>(opened.value.data()), opened.value.size()));
        if (!SameContents(openedFile, PlainFile())) state.SkipWithError("round trip failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
}

void OpensslAes100MB(benchmark::State& state) {
    const std::string plainFile = PlainFile().string();
    const std::string encrypted = (WorkFolder() / "openssl.enc").string();
    const std::string tag = (WorkFolder() / "openssl.tag").string();
    const std::string decrypted = (WorkFolder() / "openssl.dec").string();
    const std::string iterations = std::to_string(tvr::kEnvelopeIterations);
    const std::string pass = std::string("pass:") + kPassword;
    for (auto _ : state) {
        const bool ok =
            Run({"openssl", "enc", "-aes-256-ctr", "-pbkdf2", "-iter", iterations, "-md", "sha256", "-salt",
                 "-pass", pass, "-in", plainFile, "-out", encrypted}) &&
            Run({"openssl", "dgst", "-sha256", "-hmac", kHmacKey, "-out", tag, encrypted}) &&
            Run({"openssl", "dgst", "-sha256", "-hmac", kHmacKey, "-out", tag + ".check", encrypted}) &&
            ReadFile(tag) == ReadFile(tag + ".check") &&
            Run({"openssl", "enc", "-d", "-aes-256-ctr", "-pbkdf2", "-iter", iterations, "-md", "sha256",
                 "-pass", pass, "-in", encrypted, "-out", decrypted}) &&
            SameContents(decrypted, plainFile);
        if (!ok) state.SkipWithError("openssl round trip failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
}

BENCHMARK(EnvelopeAes100MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::FairOnce);
BENCHMARK(OpensslAes100MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::FairOnce);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"AES envelope, 100 MB file, vs openssl enc + dgst -hmac",
                                  "EnvelopeAes100MB", "OpensslAes100MB", 0.5}});
}
