// The regex tester's 生成代码 with a 10 MB one-line expression, from the click
// to the code shown in the viewer, for each way the expression goes into the
// code: an escaped E4A literal, RC4 ciphertext, the 蓝鸟 literal and the
// 易语言 expression. Each prints its total and the UI thread's longest stall
// (the largest gap of a 10 ms timer; goal: under 100 ms). The window and the
// viewer show, so the viewer lays out its view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "common/EventLoopStall.h"
#include "common/GuiBenchMain.h"
#include "common/PageWindow.h"
#include "common/RepeatedText.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/StatusBar.h"
#include "workbench/codegen/CodeViewWindow.h"
#include "workbench/codegen/RegexCodePage.h"
#include "workbench/regex/LastRegexRun.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexResultPage.h"
#include "workbench/regex/WebSourceState.h"

namespace {

constexpr qsizetype kExpressionCharacters = qsizetype{10} << 20;

// 10 M characters of expression on one line, with the characters the
// literal escapes (backslashes, quotes) and Chinese text among them.
QString LargeExpression() {
    return bench::RepeatedText(QStringLiteral("<td class=\"c\">(\\d+)“中文”'x'</td>.*?"),
                               kExpressionCharacters);
}

struct CodePageWindow : bench::PageWindow {
    CodePageWindow() {
        Open(std::filesystem::temp_directory_path() / "tavrin-bench-codegen", [this](tvr::PageHost& host) {
            auto& lastRun = host.Keep(std::make_unique<tvr::LastRegexRun>());
            lastRun.regexGroupCount = 1;
            auto& webSource = host.Keep(std::make_unique<tvr::WebSourceState>());
            webSource.lastWebAddress = "http://example.com/";
            webSource.replyEncoding = "UTF-8";
            tvr::RegexExpressionForm& expression = tvr::RegexExpressionForm::Install(host);
            tvr::RegexResultPage& results = tvr::RegexResultPage::Install(host);
            viewer = &tvr::CodeViewWindow::Install(host);
            page = &tvr::RegexCodePage::Install(host, expression, results, lastRun, webSource, *viewer);
        });
        session->window().OnToolsNavButtonClicked();
    }

    tvr::CodeViewWindow* viewer = nullptr;
    tvr::RegexCodePage* page = nullptr;
};

std::unique_ptr<CodePageWindow> g_window;

CodePageWindow& Window() {
    if (!g_window) g_window = std::make_unique<CodePageWindow>();
    return *g_window;
}

// One click on 生成代码 for `target` (0 易安卓, 1 蓝鸟, 2 易语言), done when
// the viewer holds more than the expression's length.
void GenerateFrom10MBExpression(benchmark::State& state, int target, bool rc4, const char* action) {
    CodePageWindow& w = Window();
    w.Control<tvr::LargeTextEdit>("编辑框_表达式").setPlainText(LargeExpression());
    w.Control<QComboBox>("组合框10").setCurrentIndex(target);
    w.Control<QComboBox>("组合框2").setCurrentIndex(1);
    auto& code = *w.viewer->findChild<tvr::LargeTextEdit*>(QStringLiteral("超级编辑框1"));
    for (auto _ : state) {
        code.clear();
        QApplication::processEvents();
        w.dialogs.okCancelAnswers.assign({rc4});
        w.dialogs.textAnswers.assign({QStringLiteral("密码")});
        const bench::StallFigures figures =
            bench::MeasureEventLoopStall([&] { w.page->OnGenerateRegexCode(); },
                                         [&] { return code.toPlainText().size() > kExpressionCharacters; });
        state.counters["total_ms"] = figures.totalMs;
        bench::ReportStall(state, action, figures, "stall_ms");
    }
}

void BM_RegexCode_E4aLiteral10MB(benchmark::State& state) {
    GenerateFrom10MBExpression(state, 0, false, "E4A code, 10 MB expression as a literal");
}
BENCHMARK(BM_RegexCode_E4aLiteral10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RegexCode_E4aRc4_10MB(benchmark::State& state) {
    GenerateFrom10MBExpression(state, 0, true, "E4A code, 10 MB expression RC4-enciphered");
}
BENCHMARK(BM_RegexCode_E4aRc4_10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RegexCode_Extension10MB(benchmark::State& state) {
    GenerateFrom10MBExpression(state, 1, false, "蓝鸟 code, 10 MB expression");
}
BENCHMARK(BM_RegexCode_Extension10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RegexCode_Desktop10MB(benchmark::State& state) {
    GenerateFrom10MBExpression(state, 2, false, "易语言 routine, 10 MB expression");
}
BENCHMARK(BM_RegexCode_Desktop10MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv, [] { g_window.reset(); });
}
