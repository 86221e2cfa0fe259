// MD5, SHA-256 and CRC-32 of 200 MB in memory: our routines beside
// OpenSSL's EVP digests and zlib's crc32 called directly on the same bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <string>

#include "common/RatioReporter.h"
#include "tools/encoding/Digests.h"

namespace {

// 200 << 20 is 209,715,200 bytes, a multiple of 8, so the xorshift loop below fills every byte and
// SetBytes reports throughput on exactly this many bytes per pass.
constexpr std::size_t kDataSize = 200u << 20;

// 200 MB of pseudo-random bytes (xorshift64), the same on every run.
const std::string& Data() {
    // Built once, on the first call; each benchmark calls Data() before its timed loop, so
    // generating the bytes is never timed.
    static const std::string data = [] {
        std::string d(kDataSize, '\0');
        // The fixed nonzero seed gives the same bytes on every run, and a xorshift64 state that
        // starts nonzero never becomes zero, so the output never turns into a run of zeros.
        std::uint64_t state = 0x9E3779B97F4A7C15ull;
        // Each step turns one 64-bit state into 8 bytes; the i + 8 <= size test stops before a
        // partial step, which would leave any tail bytes as '\0'.
        for (std::size_t i = 0; i + 8 <= d.size(); i += 8) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            // b = 0 takes the lowest byte of state and b = 7 the highest, so the byte order is the
            // same on any host.
            for (int b = 0; b < 8; ++b)
                d[i + static_cast<std::size_t>(b)] = static_cast<char>(state >> (8 * b));
        }
        return d;
    }();
    return data;
}

void SetBytes(benchmark::State& state) {
    // Both factors are 64-bit before multiplying: at 11 passes the count is already 2,306,867,200,
    // past the 32-bit range.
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

// One EVP digest of the whole data, context made once as a caller reusing it would.
void EvpDigest(benchmark::State& state, const EVP_MD* md) {
    const std::string& data = Data();
    // One context for all passes; EVP_DigestInit_ex at the top of each pass resets it, so every
    // pass digests the whole data from the start.
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // EVP_MAX_MD_SIZE holds any digest, and length receives the real size: 16 for MD5, 32 for
    // SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_DigestInit_ex(context, md, nullptr);
        EVP_DigestUpdate(context, data.data(), data.size());
        EVP_DigestFinal_ex(context, digest, &length);
        benchmark::DoNotOptimize(digest);
    }
    EVP_MD_CTX_free(context);
    SetBytes(state);
}

void OpensslMd5(benchmark::State& state) { EvpDigest(state, EVP_md5()); }
void OpensslSha256(benchmark::State& state) { EvpDigest(state, EVP_sha256()); }

void ZlibCrc32(benchmark::State& state) {
    const std::string& data = Data();
    for (auto _ : state) {
        // crc32_z(0, Z_NULL, 0) yields zlib's initial CRC value, and crc32_z's size_t length takes
        // all 200 MB in one call.
        const unsigned long crc =
            crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()), data.size());
        benchmark::DoNotOptimize(crc);
    }
    SetBytes(state);
}

}  // namespace

BENCHMARK(Md5Hex)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(OpensslMd5)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(Sha256Hex)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(OpensslSha256)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(Crc32Hex)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);
BENCHMARK(ZlibCrc32)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"MD5 of 200 MB, vs OpenSSL EVP", "Md5Hex", "OpensslMd5"},
                                 {"SHA-256 of 200 MB, vs OpenSSL EVP", "Sha256Hex", "OpensslSha256"},
                                 {"CRC-32 of 200 MB, vs zlib crc32", "Crc32Hex", "ZlibCrc32"}});
}
