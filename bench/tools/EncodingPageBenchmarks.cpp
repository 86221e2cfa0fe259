// The encoding page 编码转换 over a 10 MB text: each row of 一键编码 and
// 一键解码 made alone (which rows cost the time), then the page as a user
// drives it: 一键编码 and 一键解码 from the click to the rows shown (goal:
// under 3 s each) and the memory the process keeps after both, from the text
// in the box to the rows shown, against the text's size (goal: under 3 times
// the text).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MemoryReturn.h"
#include "app/PageHost.h"
#include "common/EventLoopStall.h"
#include "common/GuiBenchMain.h"
#include "common/PageWindow.h"
#include "common/RepeatedText.h"
#include "common/ResidentMemory.h"
#include "services/LocalCharset.h"
#include "tools/encoding/ConversionRows.h"
#include "tools/encoding/EncodingPage.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/ReportListModel.h"

namespace {

constexpr qsizetype kTextCharacters = 9400000;

// Chinese and ASCII lines with the escapes the decoders look for: 9.4 M
// characters, about 10 MB as local text.
const QString& MixedText() {
    static const QString text = bench::RepeatedText(
        QStringLiteral("中文编码Hello, 世界！%41%E4%B8%AD &#20013;\\u4E2D 繁體 abc123\r\n"), kTextCharacters);
    return text;
}

const tvr::Text& MixedLocalText() {
    static const tvr::Text text = tvr::TextFromBoxText(MixedText());
    return text;
}

void BM_EncodingRow10MB(benchmark::State& state) {
    const auto tool = static_cast<tvr::ConversionTool>(state.range(0));
    const auto index = static_cast<std::size_t>(state.range(1));
    const tvr::Text& text = MixedLocalText();
    std::size_t resultBytes = 0;
    for (auto _ : state) resultBytes = tvr::ConversionRowAt(tool, index, text).result.size();
    state.SetLabel(tvr::LocalToUtf8(tvr::ConversionRowAt(tool, index, "").label));
    state.counters["result_MB"] = static_cast<double>(resultBytes) / (1 << 20);
}
BENCHMARK(BM_EncodingRow10MB)
    ->ArgsProduct({{4, 5}, benchmark::CreateDenseRange(0, 11, 1)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

struct EncodingWindow : bench::PageWindow {
    EncodingWindow() {
        Open(std::filesystem::temp_directory_path() / "tavrin-bench-encoding-page",
             [this](tvr::PageHost& host) { page = &tvr::EncodingPage::Install(host); });
        session->window().OnTextNavButtonClicked();
    }
    tvr::EncodingPage* page = nullptr;
};

std::unique_ptr<EncodingWindow> g_window;

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void BM_EncodingPage_EncodeAndDecode10MB(benchmark::State& state) {
    if (!g_window) g_window = std::make_unique<EncodingWindow>();
    EncodingWindow& w = *g_window;
    auto& input = w.Control<tvr::LargeTextEdit>("编辑框5");
    auto& list = w.Control<tvr::ReportList>("超级列表框7");
    const double textMb = static_cast<double>(MixedLocalText().size()) / (1 << 20);
    // The tables the conversions load once (Chinese scripts, Big5) are in
    // memory before the figure is taken.
    for (const int tool : {4, 5}) {
        input.setPlainText(QStringLiteral("中文 abc"));
        bench::MeasureUntilSignal([&] { w.page->OnEncodingToolbarClicked(tool); }, w.page,
                                  &tvr::EncodingPage::rowsShown);
    }
    for (auto _ : state) {
        input.setPlainText(MixedText());
        Settle();
        const double before = bench::ResidentMb();
        const bench::StallFigures encode = bench::MeasureUntilSignal(
            [&] { w.page->OnEncodingToolbarClicked(4); }, w.page, &tvr::EncodingPage::rowsShown);
        bench::ReportStall(state, "一键编码 over 10 MB", encode);
        const bench::StallFigures decode = bench::MeasureUntilSignal(
            [&] { w.page->OnEncodingToolbarClicked(5); }, w.page, &tvr::EncodingPage::rowsShown);
        bench::ReportStall(state, "一键解码 over 10 MB", decode);
        Settle();
        const double kept = bench::ResidentMb() - before;
        std::printf(
            "  text %.1f MB, resident before %.1f MB, kept after both %.1f MB (%.2f times the text)\n",
            textMb, before, kept, kept / textMb);
        state.SetIterationTime((encode.totalMs + decode.totalMs) / 1000);
        state.counters["encode_ms"] = encode.totalMs;
        state.counters["decode_ms"] = decode.totalMs;
        state.counters["kept_MB"] = kept;
        state.counters["kept_per_text"] = kept / textMb;
        if (list.rows().rowCount() != 12) state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_EncodingPage_EncodeAndDecode10MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // As the program does.
    tvr::ReturnLargeBlocksWhenFreed();
    return bench::RunGuiBenchmarks(argc, argv, [] { g_window.reset(); });
}
