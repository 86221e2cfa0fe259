// The boxes that colour parts of a text of many megabytes, driven as a user
// drives them: ↑表达式高亮显示 over a 10 MB one-line text in the syntax tip
// box, →生成表达式 appending to a 10 MB greedy expression, and a generator
// appending a 10 MB literal and the pieces after it to the code viewer. Each
// action prints its total and the UI thread's longest stall (goal: under
// 100 ms). The pages show in a window, so every box lays out its view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "common/EventLoopStall.h"
#include "common/GuiBenchMain.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/CodeSink.h"
#include "widgets/LargeTextEdit.h"
#include "workbench/codegen/CodeViewWindow.h"
#include "workbench/library/AuxiliaryDialog.h"
#include "workbench/library/ExpressionToolsPage.h"
#include "workbench/library/RegexReferencePage.h"
#include "workbench/regex/LastRegexRun.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexResultPage.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/RegexTesterPage.h"
#include "workbench/subject/SubjectToolsPage.h"
#include "workbench/subject/WebSourceState.h"

namespace {

// 10 << 20 is 10,485,760 UTF-16 characters.
constexpr qsizetype kOneLineCharacters = qsizetype{10} << 20;

std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() / "tavrin-bench-coloured-boxes";
}

// 10 M characters of regex-like text on one line, a syntax token in every
// few characters.
QString TokenText() {
    // The piece is 16 characters, and 10,485,760 / 16 = 655,360, so the loop ends exactly at the
    // target. The reserve of one extra piece covers any overshoot if either length changes.
    const QString piece = QStringLiteral("abc\\d(x)[y]* 中文.");
    QString text;
    text.reserve(kOneLineCharacters + piece.size());
    while (text.size() < kOneLineCharacters) text += piece;
    return text;
}

struct Pages {
    // The order is needed because Install reads paths->dataFolder(), so paths must exist before
    // the session is built with Install as its callback. Showing the window makes every box lay
    // out its view.
    Pages() {
        std::filesystem::create_directories(Folder());
        paths = std::make_unique<tvr::AppPaths>(Folder() / "tavrin");
        paths->EnsureFolders();
        session = std::make_unique<tvr::ProgramSession>(*paths, desktop, dialogs,
                                                        [this](tvr::PageHost& host) { Install(host); });
        session->window().setEnabled(true);
        session->window().show();
    }
    void Install(tvr::PageHost& host) {
        // Both states are handed to the host, and the forms and pages installed below hold the
        // references Keep returns.
        auto& lastRun = host.Keep(std::make_unique<tvr::LastRegexRun>());
        auto& webSource = host.Keep(std::make_unique<tvr::WebSourceState>());
        tvr::RegexExpressionForm& expression = tvr::RegexExpressionForm::Install(host);
        tvr::RegexSubjectForm& subject = tvr::RegexSubjectForm::Install(host);
        tvr::RegexResultPage& results = tvr::RegexResultPage::Install(host);
        // The tester takes the three forms and the last run, so they are installed before it.
        tvr::RegexTesterPage& tester =
            tvr::RegexTesterPage::Install(host, expression, subject, results, lastRun);
        tvr::SubjectToolsPage& subjectTools = tvr::SubjectToolsPage::Install(host, subject, webSource);
        auto* library = new tvr::AuxiliaryDialog(
            host.window(), {paths->dataFolder(), host.dialogs(), host.desktop(), expression, results,
                            webSource, [&subjectTools] { subjectTools.AskAndFetchPageSource(); }});
        tools = &tvr::ExpressionToolsPage::Install(host, expression, subject, tester, webSource, *library);
        reference = &tvr::RegexReferencePage::Install(host, expression, subjectTools, webSource);
        viewer = &tvr::CodeViewWindow::Install(host);
    }
    template <typename T>
    T& Control(const char* name) {
        // Looks the control up by object name and dereferences the result, so the name must exist
        // in the window.
        return *session->window().findChild<T*>(QString::fromUtf8(name));
    }

    tvr::RecordingDesktop desktop;
    tvr::ScriptedDialogs dialogs;
    std::unique_ptr<tvr::AppPaths> paths;
    std::unique_ptr<tvr::ProgramSession> session;
    tvr::ExpressionToolsPage* tools = nullptr;
    tvr::RegexReferencePage* reference = nullptr;
    tvr::CodeViewWindow* viewer = nullptr;
};

// One window is kept across all benchmarks. main's teardown callback resets it.
std::unique_ptr<Pages> g_pages;

// Created on first use rather than at static initialisation, so the pages are built only once the
// benchmarks start running.
Pages& Session() {
    if (!g_pages) g_pages = std::make_unique<Pages>();
    return *g_pages;
}

// The counter's name includes the action, so two actions in one benchmark give two separate
// counters.
void Report(benchmark::State& state, const char* action, const bench::StallFigures& figures) {
    bench::PrintStall(action, figures);
    state.counters[std::string("stall_ms ") + action] = figures.longestGapMs;
}

void BM_SyntaxTipBox_Highlight10MB(benchmark::State& state) {
    Pages& p = Session();
    // Switches to the page that holds the syntax tip box before the box is used.
    p.session->window().OnToolsNavButtonClicked();
    auto& tip = p.Control<tvr::LargeTextEdit>("超级编辑框3");
    const QString text = TokenText();
    for (auto _ : state) {
        Report(state, "a 10 MB one-line text into 超级编辑框3",
               bench::MeasureEventLoopStall([&] { tip.setPlainText(text); }, [] { return true; }));
        // This measurement waits until the box has colour runs; the text load above passes a
        // condition that always holds.
        Report(state, "↑表达式高亮显示 over it",
               bench::MeasureEventLoopStall([&] { p.reference->OnHighlightSyntaxClicked(); },
                                            [&] { return !tip.colourRuns().empty(); }));
        // The text has a token every few characters, so fewer than 1000 red ranges means the
        // highlighting did not cover the text.
        if (tip.colourRuns().size() < 1000) state.SkipWithError("too few red ranges");
    }
}
BENCHMARK(BM_SyntaxTipBox_Highlight10MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GreedyBox_Append10MB(benchmark::State& state) {
    Pages& p = Session();
    auto& built = p.Control<tvr::LargeTextEdit>("编辑框11");
    // These two boxes are set once. Only 编辑框11 is reset in each pass.
    p.Control<QLineEdit>("编辑框9").setText(QStringLiteral("<a>"));
    p.Control<QLineEdit>("编辑框10").setText(QStringLiteral("</a>"));
    const QString text = TokenText();
    for (auto _ : state) {
        // Resetting the box in each pass makes every append start from the same 10 MB expression.
        built.setPlainText(text);
        Report(state, "→生成表达式 onto a 10 MB expression",
               bench::MeasureEventLoopStall([&] { p.tools->BuildGreedyExpression(0); }, [] { return true; }));
        // The appended text must make the box longer than the text that was put in.
        if (built.toPlainText().size() <= text.size()) state.SkipWithError("nothing appended");
    }
}
BENCHMARK(BM_GreedyBox_Append10MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CodeViewer_Append10MBLiteral(benchmark::State& state) {
    Pages& p = Session();
    // The quotes make the literal 10,485,762 characters, on one line.
    const std::string literal = "\"" + std::string(static_cast<std::size_t>(kOneLineCharacters), 'x') + "\"";
    for (auto _ : state) {
        // A sink is opened in each pass, and all appends go to it.
        tvr::CodeSink& sink = p.viewer->Open(p.session->window());
        Report(state, "a 10 MB literal and 20 pieces after it on its line",
               bench::MeasureEventLoopStall(
                   [&] {
                       // There are 23 appends on one line: the prefix, the literal, 20 identifiers
                       // and the line end.
                       sink.Append("    re = ", tvr::CodeColour::kPunctuation);
                       sink.Append(literal, tvr::CodeColour::kLiteral);
                       for (int i = 0; i < 20; ++i) sink.Append(",x", tvr::CodeColour::kIdentifier);
                       sink.Append("\r\n", tvr::CodeColour::kIdentifier);
                   },
                   [] { return true; }));
    }
}
BENCHMARK(BM_CodeViewer_Append10MBLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The callback destroys the pages through g_pages when RunGuiBenchmarks runs its teardown.
    return bench::RunGuiBenchmarks(argc, argv, [] { g_pages.reset(); });
}
