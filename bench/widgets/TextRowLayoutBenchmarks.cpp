// The wrapping pass of the large text box driven without a widget: the rows
// of a text cut for a width of 667 pixels in slices of 4 ms until the pass
// ends, and an edit in the middle of a wrapped text cut again.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "common/RepeatedText.h"
#include "widgets/LargeTextBuffer.h"
#include "widgets/TextRowLayout.h"

namespace {

constexpr qreal kWidth = 667;
constexpr int kSliceMs = 4;

QString LinesOf150(qsizetype total) {
    return bench::RepeatedText(
        QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789, "
                       "中文的字符也在其中。 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz "
                       "tail words here.\n"),
        total);
}

void WrapWhole(benchmark::State& state, const QString& text) {
    tvr::LargeTextBuffer buffer;
    buffer.SetText(text);
    tvr::TextRowLayout layout(buffer);
    layout.SetWrapping(true);
    for (auto _ : state) {
        layout.StartWrap(kWidth);
        while (layout.Pending()) layout.WrapSlice(kSliceMs);
        benchmark::DoNotOptimize(layout.RowCount());
    }
    state.counters["rows"] = static_cast<double>(layout.RowCount());
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

void BM_TextRowLayout_Wrap64MiBOfLines(benchmark::State& state) {
    WrapWhole(state, LinesOf150(qsizetype{64} << 20));
}
BENCHMARK(BM_TextRowLayout_Wrap64MiBOfLines)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_TextRowLayout_Wrap10MBOneLine(benchmark::State& state) {
    WrapWhole(state, bench::RepeatedText(QStringLiteral("abc\\d(x)[y]* 中文."), qsizetype{10} << 20));
}
BENCHMARK(BM_TextRowLayout_Wrap10MBOneLine)->Unit(benchmark::kMillisecond)->MinTime(2);

// A character typed into the middle of a wrapped 10 MB text: the touched
// line is cut again at once.
void BM_TextRowLayout_EditInWrapped10MB(benchmark::State& state) {
    tvr::LargeTextBuffer buffer;
    buffer.SetText(LinesOf150(qsizetype{10} << 20));
    tvr::TextRowLayout layout(buffer);
    layout.SetWrapping(true);
    layout.StartWrap(kWidth);
    while (layout.Pending()) layout.WrapSlice(kSliceMs);
    const qsizetype middle = buffer.Size() / 2;
    for (auto _ : state) {
        buffer.Replace(middle, middle, QStringLiteral("x"));
        layout.AfterEdit(middle, 0, 1);
        buffer.Replace(middle, middle + 1, QString());
        layout.AfterEdit(middle, 1, 0);
    }
}
BENCHMARK(BM_TextRowLayout_EditInWrapped10MB)->Unit(benchmark::kMicrosecond);

// 10 MB on one line pasted into an empty box: the text goes in and its rows
// are cut as far as an edit cuts at once, the rest estimated.
void BM_TextRowLayout_Paste10MBOneLine(benchmark::State& state) {
    const QString text = bench::RepeatedText(QStringLiteral("abc\\d(x)[y]* 中文."), qsizetype{10} << 20);
    for (auto _ : state) {
        tvr::LargeTextBuffer buffer;
        tvr::TextRowLayout layout(buffer);
        layout.SetWrapping(true);
        layout.StartWrap(kWidth);
        const qsizetype end = buffer.Replace(0, 0, text);
        layout.AfterEdit(0, 0, end);
        benchmark::DoNotOptimize(layout.RowCount());
    }
}
BENCHMARK(BM_TextRowLayout_Paste10MBOneLine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
