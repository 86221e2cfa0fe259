// JSON benchmarks: parsing into the node table against RapidJSON's DOM parse
// of the same bytes, formatting and compressing against "jq ." and "jq -c .".
// The documents are generated at start and written to a temporary folder.
// A summary with the ratios and the memory per node ends the output.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "JsonBenchCorpus.h"
#include "json/JsonCompressor.h"
#include "json/JsonDocument.h"
#include "json/JsonFormatter.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Corpus {
    std::string name;
    std::string text;
    std::filesystem::path file;
};

// Best time per measurement, and memory figures, for the summary.
std::map<std::string, double> g_bestSeconds;
std::map<std::string, double> g_bytesPerNode;

void Record(benchmark::State& state, const std::string& key, double seconds) {
    state.SetIterationTime(seconds);
    auto [it, inserted] = g_bestSeconds.emplace(key, seconds);
    if (!inserted && seconds < it->second) it->second = seconds;
}

void SetBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Heap bytes in use, large (mmap-ed) blocks included.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void TavrinParse(benchmark::State& state, const Corpus* corpus, bool strict) {
    const std::string key = std::string("parse tavrin ") + (strict ? "strict " : "lenient ") + corpus->name;
    std::size_t nodes = 0;
    for (auto _ : state) {
        auto document = std::make_unique<tvr::JsonDocument>();
        const std::size_t heapBefore = HeapInUse();
        const auto start = Clock::now();
        const tvr::JsonStatus status = document->ParseText(corpus->text, strict);
        const double seconds = Since(start);
        if (status != tvr::JsonStatus::kOk) state.SkipWithError("the document did not parse");
        nodes = static_cast<std::size_t>(document->NodeCount());
        g_bytesPerNode["tavrin " + corpus->name] =
            static_cast<double>(HeapInUse() - heapBefore) / static_cast<double>(nodes);
        Record(state, key, seconds);
    }
    SetBytes(state, corpus->text);
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bytes_per_node"] = g_bytesPerNode["tavrin " + corpus->name];
}

std::size_t CountValues(const rapidjson::Value& root) {
    std::size_t count = 0;
    std::vector<const rapidjson::Value*> pending{&root};
    while (!pending.empty()) {
        const rapidjson::Value* value = pending.back();
        pending.pop_back();
        ++count;
        if (value->IsObject()) {
            for (const auto& member : value->GetObject()) pending.push_back(&member.value);
        } else if (value->IsArray()) {
            for (const auto& element : value->GetArray()) pending.push_back(&element);
        }
    }
    return count;
}

void RapidJsonParse(benchmark::State& state, const Corpus* corpus) {
    std::size_t values = 0;
    for (auto _ : state) {
        auto document = std::make_unique<rapidjson::Document>();
        const std::size_t heapBefore = HeapInUse();
        const auto start = Clock::now();
        document->Parse(corpus->text.data(), corpus->text.size());
        const double seconds = Since(start);
        if (document->HasParseError()) state.SkipWithError("RapidJSON did not parse the document");
        const std::size_t heap = HeapInUse() - heapBefore;
        values = CountValues(*document);
        g_bytesPerNode["rapidjson " + corpus->name] = static_cast<double>(heap) / static_cast<double>(values);
        Record(state, "parse rapidjson " + corpus->name, seconds);
    }
    SetBytes(state, corpus->text);
    state.counters["values"] = static_cast<double>(values);
    state.counters["bytes_per_value"] = g_bytesPerNode["rapidjson " + corpus->name];
}

void TavrinFormat(benchmark::State& state, const Corpus* corpus) {
    for (auto _ : state) {
        tvr::JsonFormatter formatter;
        const auto start = Clock::now();
        if (!formatter.Format(corpus->text)) state.SkipWithError("the formatter refused the document");
        tvr::Text text = formatter.TakeText();
        const double seconds = Since(start);
        benchmark::DoNotOptimize(text.data());
        Record(state, "format tavrin " + corpus->name, seconds);
    }
    SetBytes(state, corpus->text);
}

void TavrinCompress(benchmark::State& state, const Corpus* corpus) {
    for (auto _ : state) {
        tvr::JsonCompressor compressor;
        const auto start = Clock::now();
        compressor.Compress(corpus->text);
        tvr::Text text = compressor.TakeText();
        const double seconds = Since(start);
        benchmark::DoNotOptimize(text.data());
        Record(state, "compress tavrin " + corpus->name, seconds);
    }
    SetBytes(state, corpus->text);
}

// Runs jq on the corpus file with its output thrown away; false when jq is missing or fails.
bool RunJq(const std::string& option, const std::filesystem::path& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"jq"};
    if (!option.empty()) args.push_back(option);
    args.push_back(".");
    args.push_back(file.string());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "jq", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Jq(benchmark::State& state, const Corpus* corpus, const char* option, const char* operation) {
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!RunJq(option, corpus->file)) {
            state.SkipWithError("jq is missing or failed (scripts/install-deps installs it)");
            break;
        }
        Record(state, std::string(operation) + " jq " + corpus->name, Since(start));
    }
    SetBytes(state, corpus->text);
}

double MegabytesPerSecond(const Corpus& corpus, double seconds) {
    return static_cast<double>(corpus.text.size()) / 1e6 / seconds;
}

void PrintSummary(const std::vector<Corpus>& corpora) {
    auto best = [](const std::string& key) {
        const auto it = g_bestSeconds.find(key);
        return it == g_bestSeconds.end() ? 0.0 : it->second;
    };
    std::printf(
        "\n== JSON summary (best of the runs; ratio = throughput of tavrin / throughput of the other)\n");
    for (const Corpus& corpus : corpora) {
        const double size = static_cast<double>(corpus.text.size()) / 1e6;
        const double rapid = best("parse rapidjson " + corpus.name);
        for (const char* mode : {"lenient", "strict"}) {
            const double ours = best(std::string("parse tavrin ") + mode + " " + corpus.name);
            if (ours > 0 && rapid > 0)
                std::printf(
                    "parse %-8s %6.1f MB  tavrin %-7s %7.1f MB/s  RapidJSON DOM %7.1f MB/s  ratio %.2f "
                    "(target >= 0.25) %s\n",
                    corpus.name.c_str(), size, mode, MegabytesPerSecond(corpus, ours),
                    MegabytesPerSecond(corpus, rapid), rapid / ours, rapid / ours >= 0.25 ? "ok" : "BELOW");
        }
        if (g_bytesPerNode.count("tavrin " + corpus.name))
            std::printf(
                "memory   %-8s          tavrin %.1f bytes per node (record of %zu bytes + texts)  "
                "RapidJSON %.1f bytes per value\n",
                corpus.name.c_str(), g_bytesPerNode["tavrin " + corpus.name], sizeof(tvr::JsonNode),
                g_bytesPerNode["rapidjson " + corpus.name]);
        for (const char* operation : {"format", "compress"}) {
            const double ours = best(std::string(operation) + " tavrin " + corpus.name);
            const double jq = best(std::string(operation) + " jq " + corpus.name);
            if (ours > 0 && jq > 0)
                std::printf(
                    "%-8s %-8s %6.1f MB  tavrin %7.1f MB/s  jq %-5s %7.1f MB/s  tavrin %.1fx faster "
                    "(target >= 5x) %s\n",
                    operation, corpus.name.c_str(), size, MegabytesPerSecond(corpus, ours),
                    std::string(operation) == "format" ? "." : "-c .", MegabytesPerSecond(corpus, jq),
                    jq / ours, jq / ours >= 5 ? "ok" : "BELOW");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    json_bench::BenchFolder folder;
    std::vector<Corpus> corpora;
    corpora.push_back({"strings", json_bench::MakeStringHeavyDocument(100'000'000), {}});
    corpora.push_back({"numbers", json_bench::MakeNumberHeavyDocument(60'000'000), {}});
    for (Corpus& corpus : corpora) corpus.file = folder.Write(corpus.name + ".json", corpus.text);

    for (const Corpus& corpus : corpora) {
        const Corpus* c = &corpus;
        auto add = [](const std::string& name, auto function, int iterations) {
            benchmark::RegisterBenchmark(name.c_str(), function)
                ->Iterations(iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        };
        add(
            "parse/tavrin_lenient/" + c->name, [c](benchmark::State& s) { TavrinParse(s, c, false); }, 3);
        add(
            "parse/tavrin_strict/" + c->name, [c](benchmark::State& s) { TavrinParse(s, c, true); }, 3);
        add(
            "parse/rapidjson_dom/" + c->name, [c](benchmark::State& s) { RapidJsonParse(s, c); }, 3);
        add(
            "format/tavrin/" + c->name, [c](benchmark::State& s) { TavrinFormat(s, c); }, 3);
        add(
            "format/jq/" + c->name, [c](benchmark::State& s) { Jq(s, c, "", "format"); }, 1);
        add(
            "compress/tavrin/" + c->name, [c](benchmark::State& s) { TavrinCompress(s, c); }, 3);
        add(
            "compress/jq_c/" + c->name, [c](benchmark::State& s) { Jq(s, c, "-c", "compress"); }, 1);
    }
    // Deep nesting multiplies the indentation: the refusal has to come at
    // once, not after building the limit's worth of output.
    benchmark::RegisterBenchmark("format/tavrin_refuses/100000_deep", [](benchmark::State& s) {
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        for (auto _ : s) {
            tvr::JsonFormatter formatter;
            if (formatter.Format(deep)) s.SkipWithError("the formatter took it");
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary(corpora);
    benchmark::Shutdown();
    return 0;
}
