// The unpacker's check of an archive listing whose entries nest N folders
// deep (entry k is "a/a/.../a" with k parts, so the listing grows with N²):
// the time per listed byte stays flat as N grows.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/unpack/ArchiveListing.h"

namespace {

std::string NestedListing(int depth) {
    std::string text = "----------\n";
    std::string path;
    for (int k = 1; k <= depth; ++k) {
        path += k == 1 ? "a" : "/a";
        text += "Path = " + path + "\nAttributes = D drwxr-xr-x\n\n";
    }
    // A link at the bottom whose target climbs back to the root.
    text += "Path = " + path + "/l\nMode = lrwxrwxrwx\nSymbolic Link = ";
    for (int k = 0; k < depth; ++k) text += "../";
    return text + "x\n";
}

void BM_CheckNestedListing(benchmark::State& state) {
    const std::string listing = NestedListing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto unsafe = tvr::FindUnsafeEntry(tvr::ReadArchiveListing(listing));
        benchmark::DoNotOptimize(unsafe);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * listing.size()));
    state.counters["listing_MB"] = static_cast<double>(listing.size()) / 1e6;
}
BENCHMARK(BM_CheckNestedListing)->Arg(750)->Arg(1500)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
