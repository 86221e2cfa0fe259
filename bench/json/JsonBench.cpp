// JSON benchmarks on a string-heavy (local text) and a number-heavy document:
//  - parse: into our node table, beside RapidJSON's DOM parse of the same
//    bytes and simdjson's DOM parse (parser reused) of the document's UTF-8
//    form (simdjson takes nothing else);
//  - format and compress in memory, text in and text out, beside RapidJSON's
//    Reader driving its PrettyWriter (one TAB per level, as ours) or its
//    Writer directly, numbers passed through as their text as ours are: the
//    same work, no document between; and beside RapidJSON parsing into a
//    document and writing that;
//  - format and compress as whole processes: our formatter as a program of
//    its own on the file, beside jq . and jq -c . on the UTF-8 file.
// The in-memory format and compress rows and the whole processes give each
// side's peak memory beside its time.
// The documents are generated at start and written to a temporary folder.
// Every side gets the same warm-up and runs (bench::Fair / FairOnce).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "JsonBenchCorpus.h"
#include "common/LargePageAllocator.h"
#include "common/RatioReporter.h"
#include "common/ResidentMemory.h"
#include "common/WholeProcess.h"
#include "json/JsonCompressor.h"
#include "json/JsonDocument.h"
#include "json/JsonFormatter.h"
#include "services/LocalCharset.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Corpus {
    std::string name;
    std::string text;                // local text, as the pages hold it
    simdjson::padded_string utf8;    // the same document in UTF-8
    std::filesystem::path file;      // `text` in a file
    std::filesystem::path utf8File;  // `utf8` in a file
};

std::map<std::string, double> g_bytesPerNode;

// RapidJSON's output as ours: room for three times the input reserved at
// once (memory only where written), on 2 MB pages.
using OutputBuffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, bench::LargePageAllocator>;
std::size_t OutputRoom(const std::string& text) { return 3 * text.size() + 4096; }
using PlainWriter = rapidjson::Writer<OutputBuffer>;
using PrettyWriter = rapidjson::PrettyWriter<OutputBuffer>;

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

// The parses time the parse alone: making and freeing the document are left
// out on every side.
void TavrinParse(benchmark::State& state, const Corpus* corpus, bool strict) {
    std::size_t nodes = 0;
    for (auto _ : state) {
        auto document = std::make_unique<tvr::JsonDocument>();
        const std::size_t heapBefore = HeapInUse();
        const auto start = Clock::now();
        const tvr::JsonStatus status = document->ParseText(corpus->text, strict);
        state.SetIterationTime(Since(start));
        if (status != tvr::JsonStatus::kOk) state.SkipWithError("the document did not parse");
        nodes = static_cast<std::size_t>(document->NodeCount());
        g_bytesPerNode["tavrin " + corpus->name] =
            static_cast<double>(HeapInUse() - heapBefore) / static_cast<double>(nodes);
    }
    SetBytes(state, corpus->text);
    state.counters["nodes"] = static_cast<double>(nodes);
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
        state.SetIterationTime(Since(start));
        if (document->HasParseError()) state.SkipWithError("RapidJSON did not parse the document");
        const std::size_t heap = HeapInUse() - heapBefore;
        values = CountValues(*document);
        g_bytesPerNode["rapidjson " + corpus->name] = static_cast<double>(heap) / static_cast<double>(values);
    }
    SetBytes(state, corpus->text);
    state.counters["values"] = static_cast<double>(values);
}

// simdjson's documented fast way: one parser reused for every document.
void SimdjsonParse(benchmark::State& state, const Corpus* corpus) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        const auto start = Clock::now();
        simdjson::dom::element root;
        const simdjson::error_code error = parser.parse(corpus->utf8).get(root);
        state.SetIterationTime(Since(start));
        if (error) state.SkipWithError("simdjson did not parse the document");
        benchmark::DoNotOptimize(root);
    }
    SetBytes(state, corpus->text);
}

tvr::Text TavrinFormatted(const Corpus* corpus) {
    tvr::JsonFormatter formatter;
    formatter.SetOutputLimit(std::size_t{1} << 31);
    formatter.Format(corpus->text);
    return formatter.TakeText();
}

void TavrinFormat(benchmark::State& state, const Corpus* corpus) {
    for (auto _ : state) {
        tvr::JsonFormatter formatter;
        formatter.SetOutputLimit(std::size_t{1} << 31);
        const auto start = Clock::now();
        if (!formatter.Format(corpus->text)) state.SkipWithError("the formatter refused the document");
        tvr::Text text = formatter.TakeText();
        state.SetIterationTime(Since(start));
        benchmark::DoNotOptimize(text.data());
    }
    state.counters[bench::kMemoryCounter] =
        bench::PeakGrowthMb([&] { benchmark::DoNotOptimize(TavrinFormatted(corpus).data()); });
    SetBytes(state, corpus->text);
}

tvr::Text TavrinCompressed(const Corpus* corpus) {
    tvr::JsonCompressor compressor;
    compressor.Compress(corpus->text);
    return compressor.TakeText();
}

void TavrinCompress(benchmark::State& state, const Corpus* corpus) {
    for (auto _ : state) {
        tvr::JsonCompressor compressor;
        const auto start = Clock::now();
        compressor.Compress(corpus->text);
        tvr::Text text = compressor.TakeText();
        state.SetIterationTime(Since(start));
        benchmark::DoNotOptimize(text.data());
    }
    state.counters[bench::kMemoryCounter] =
        bench::PeakGrowthMb([&] { benchmark::DoNotOptimize(TavrinCompressed(corpus).data()); });
    SetBytes(state, corpus->text);
}

// RapidJSON's streaming path: its Reader calls the writer for every token,
// with no document between. Numbers reach the writer as their text
// (kParseNumbersAsStringsFlag), so they come out as they went in, as ours do.
bool RapidJsonStreamOnce(const Corpus* corpus, bool pretty, OutputBuffer& buffer) {
    constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::Reader reader;
    rapidjson::StringStream in(corpus->text.c_str());
    if (pretty) {
        PrettyWriter writer(buffer);
        writer.SetIndent('\t', 1);
        return !reader.Parse<kFlags>(in, writer).IsError();
    }
    PlainWriter writer(buffer);
    return !reader.Parse<kFlags>(in, writer).IsError();
}

void RapidJsonStream(benchmark::State& state, const Corpus* corpus, bool pretty) {
    for (auto _ : state) {
        OutputBuffer buffer(nullptr, OutputRoom(corpus->text));
        const auto start = Clock::now();
        const bool parsed = RapidJsonStreamOnce(corpus, pretty, buffer);
        state.SetIterationTime(Since(start));
        if (!parsed) state.SkipWithError("RapidJSON did not read the document");
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.counters[bench::kMemoryCounter] = bench::PeakGrowthMb([&] {
        OutputBuffer buffer(nullptr, OutputRoom(corpus->text));
        RapidJsonStreamOnce(corpus, pretty, buffer);
        benchmark::DoNotOptimize(buffer.GetString());
    });
    SetBytes(state, corpus->text);
}

// Text in, text out: RapidJSON parses the bytes, then writes the document.
void RapidJsonWrite(benchmark::State& state, const Corpus* corpus, bool pretty) {
    for (auto _ : state) {
        rapidjson::Document document;
        OutputBuffer buffer(nullptr, OutputRoom(corpus->text));
        const auto start = Clock::now();
        document.Parse(corpus->text.data(), corpus->text.size());
        if (pretty) {
            PrettyWriter writer(buffer);
            writer.SetIndent('\t', 1);
            document.Accept(writer);
        } else {
            PlainWriter writer(buffer);
            document.Accept(writer);
        }
        state.SetIterationTime(Since(start));
        if (document.HasParseError()) state.SkipWithError("RapidJSON did not parse the document");
        benchmark::DoNotOptimize(buffer.GetString());
    }
    SetBytes(state, corpus->text);
}

// json_whole_process lies beside this program.
std::string WholeProcessProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "json_whole_process").string();
}

void PrintMemory(const std::vector<std::unique_ptr<Corpus>>& corpora) {
    std::printf("\nMemory per node (heap growth of one parse / nodes; record of %zu bytes + texts):\n",
                sizeof(tvr::JsonNode));
    for (const auto& corpus : corpora)
        if (g_bytesPerNode.count("tavrin " + corpus->name) &&
            g_bytesPerNode.count("rapidjson " + corpus->name))
            std::printf("  %-8s tavrin %.1f bytes per node, RapidJSON %.1f bytes per value\n",
                        corpus->name.c_str(), g_bytesPerNode["tavrin " + corpus->name],
                        g_bytesPerNode["rapidjson " + corpus->name]);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    json_bench::BenchFolder folder;
    std::vector<std::unique_ptr<Corpus>> corpora;
    for (const auto& [name, text] :
         {std::pair<std::string, std::string>{"strings", json_bench::MakeStringHeavyDocument(100'000'000)},
          {"numbers", json_bench::MakeNumberHeavyDocument(60'000'000)}}) {
        auto corpus = std::make_unique<Corpus>();
        corpus->name = name;
        corpus->text = text;
        const std::string utf8 = tvr::LocalToUtf8(text);
        corpus->utf8 = simdjson::padded_string(utf8);
        corpus->file = folder.Write(name + ".json", text);
        corpus->utf8File = folder.Write(name + ".utf8.json", utf8);
        corpora.push_back(std::move(corpus));
    }

    const std::string tool = WholeProcessProgram();
    std::vector<bench::Comparison> comparisons;
    auto add = [](const std::string& name, auto function, void (*settings)(benchmark::internal::Benchmark*)) {
        benchmark::RegisterBenchmark(name.c_str(), function)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Apply(settings);
    };
    for (const auto& owned : corpora) {
        const Corpus* c = owned.get();
        const std::string& n = c->name;
        add(
            "parse/tavrin_lenient/" + n, [c](benchmark::State& s) { TavrinParse(s, c, false); }, bench::Fair);
        add(
            "parse/tavrin_strict/" + n, [c](benchmark::State& s) { TavrinParse(s, c, true); }, bench::Fair);
        add(
            "parse/rapidjson_dom/" + n, [c](benchmark::State& s) { RapidJsonParse(s, c); }, bench::Fair);
        add(
            "parse/simdjson_dom_utf8/" + n, [c](benchmark::State& s) { SimdjsonParse(s, c); }, bench::Fair);
        add(
            "format/tavrin/" + n, [c](benchmark::State& s) { TavrinFormat(s, c); }, bench::Fair);
        add(
            "format/rapidjson_pretty/" + n, [c](benchmark::State& s) { RapidJsonWrite(s, c, true); },
            bench::Fair);
        add(
            "compress/tavrin/" + n, [c](benchmark::State& s) { TavrinCompress(s, c); }, bench::Fair);
        add(
            "compress/rapidjson_writer/" + n, [c](benchmark::State& s) { RapidJsonWrite(s, c, false); },
            bench::Fair);
        add(
            "format/rapidjson_reader_pretty/" + n, [c](benchmark::State& s) { RapidJsonStream(s, c, true); },
            bench::Fair);
        add(
            "compress/rapidjson_reader_writer/" + n,
            [c](benchmark::State& s) { RapidJsonStream(s, c, false); }, bench::Fair);
        for (const char* operation : {"format", "compress"}) {
            const std::string op = operation;
            const std::vector<std::string> ours = {tool, op, c->file.string()};
            std::vector<std::string> jq = {"jq"};
            if (op == "compress") jq.push_back("-c");
            jq.insert(jq.end(), {".", c->utf8File.string()});
            add(
                "process/" + op + "_tavrin/" + n,
                [c, ours](benchmark::State& s) {
                    bench::TimeWholeProcess(s, ours, "json_whole_process failed", c->text.size());
                },
                bench::FairOnce);
            add(
                "process/" + op + "_jq/" + n,
                [c, jq](benchmark::State& s) {
                    bench::TimeWholeProcess(
                        s, jq, "jq is missing or failed (scripts/install-deps installs it)", c->text.size());
                },
                bench::FairOnce);
        }
        comparisons.push_back({"parse " + n + " lenient, vs RapidJSON DOM", "parse/tavrin_lenient/" + n,
                               "parse/rapidjson_dom/" + n, 0.25});
        comparisons.push_back({"parse " + n + " strict, vs RapidJSON DOM", "parse/tavrin_strict/" + n,
                               "parse/rapidjson_dom/" + n, 0.25});
        comparisons.push_back({"parse " + n + " lenient, vs simdjson DOM (UTF-8)",
                               "parse/tavrin_lenient/" + n, "parse/simdjson_dom_utf8/" + n});
        comparisons.push_back({"format " + n + ", in memory, vs RapidJSON Reader->PrettyWriter",
                               "format/tavrin/" + n, "format/rapidjson_reader_pretty/" + n, 1.0});
        comparisons.push_back({"compress " + n + ", in memory, vs RapidJSON Reader->Writer",
                               "compress/tavrin/" + n, "compress/rapidjson_reader_writer/" + n, 1.0});
        comparisons.push_back({"format " + n + ", in memory, vs RapidJSON DOM + PrettyWriter",
                               "format/tavrin/" + n, "format/rapidjson_pretty/" + n});
        comparisons.push_back({"compress " + n + ", in memory, vs RapidJSON DOM + Writer",
                               "compress/tavrin/" + n, "compress/rapidjson_writer/" + n});
        comparisons.push_back({"format " + n + ", whole process, vs jq .", "process/format_tavrin/" + n,
                               "process/format_jq/" + n});
        comparisons.push_back({"compress " + n + ", whole process, vs jq -c .",
                               "process/compress_tavrin/" + n, "process/compress_jq/" + n});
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

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(comparisons);
    PrintMemory(corpora);
    benchmark::Shutdown();
    return 0;
}
