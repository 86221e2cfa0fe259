// The pages whose boxes take texts of many megabytes, driven as a user
// drives them: a 20 MB subject loaded into the regex tester from a file and a
// run of 1 000 000 matches over it; a 10 MB one-line paste into the encoding
// page, 一键编码 over it and a click on the row URL编码（GBK）; E4A-RC4 and
// Rijndael_AES over 10 MB with 交换 and back; the boxes that colour parts of
// a text: ↑表达式高亮显示 over a 10 MB one-line text in the syntax tip box,
// →生成表达式 appending to a 10 MB greedy expression, 10 MB of prepared code
// shown in the code viewer and the longest value a one-line box gives
// appended to it piece by piece; 10 MB in one line and 64 MiB in lines set
// into a wrapping box alone. Each action prints its total and the UI
// thread's longest stall (the largest gap of a 10 ms timer; goal: under
// 100 ms). The pages show in a window, so every box lays out its view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "services/CodeSink.h"
#include "tools/cipher/DataCipherChoice.h"
#include "tools/cipher/EncryptionPage.h"
#include "tools/encoding/EncodingPage.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/ReportList.h"
#include "widgets/ReportListModel.h"
#include "workbench/codegen/CodeViewWindow.h"
#include "workbench/codegen/PreparedCode.h"
#include "workbench/library/AuxiliaryDialog.h"
#include "workbench/library/ExpressionToolsPage.h"
#include "workbench/library/RegexReferencePage.h"
#include "workbench/regex/LastRegexRun.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexResultPage.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/RegexTesterPage.h"
#include "workbench/regex/WebSourceState.h"
#include "workbench/subject/SubjectToolsPage.h"

namespace {

constexpr int kMatches = 1'000'000;
constexpr qsizetype kOneLineCharacters = qsizetype{10} << 20;

std::filesystem::path Folder() { return std::filesystem::temp_directory_path() / "tavrin-bench-large-pages"; }

// 1 000 000 lines "k<n>=v<m>" with CR LF, about 20 MB.
std::filesystem::path SubjectFile() {
    const std::filesystem::path file = Folder() / "subject.txt";
    std::string text;
    text.reserve(std::size_t{21} << 20);
    for (int i = 0; i < kMatches; ++i)
        text += "k" + std::to_string(i % 1000) + "=value" + std::to_string(i) + "\r\n";
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

// Base64-like text of 10 M characters without a line break.
QString OneLineText() {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    QString text(kOneLineCharacters, Qt::Uninitialized);
    std::uint32_t state = 12345;
    for (qsizetype i = 0; i < text.size(); ++i) {
        state = state * 1103515245u + 12345u;
        text[i] = alphabet[static_cast<qsizetype>((state >> 16) & 63)];
    }
    return text;
}

// 10 M characters of regex-like text on one line, a syntax token in every
// few characters.
QString TokenText() { return bench::RepeatedText(QStringLiteral("abc\\d(x)[y]* 中文."), kOneLineCharacters); }

struct Pages : bench::PageWindow {
    Pages() {
        Open(Folder(), [this](tvr::PageHost& host) { Install(host); });
    }
    void Install(tvr::PageHost& host) {
        auto& lastRun = host.Keep(std::make_unique<tvr::LastRegexRun>());
        auto& webSource = host.Keep(std::make_unique<tvr::WebSourceState>());
        tvr::RegexExpressionForm& expression = tvr::RegexExpressionForm::Install(host);
        tvr::RegexSubjectForm& subject = tvr::RegexSubjectForm::Install(host);
        tvr::RegexResultPage& results = tvr::RegexResultPage::Install(host);
        tester = &tvr::RegexTesterPage::Install(host, expression, subject, results, lastRun);
        subjectTools = &tvr::SubjectToolsPage::Install(host, subject, webSource);
        encoding = &tvr::EncodingPage::Install(host);
        encryption = &tvr::EncryptionPage::Install(host);
        auto* library = new tvr::AuxiliaryDialog(
            host.window(), {host.paths().dataFolder(), host.dialogs(), host.desktop(), expression, results,
                            webSource, [this] { subjectTools->AskAndFetchPageSource(); }});
        tools = &tvr::ExpressionToolsPage::Install(host, expression, subject, *tester, webSource, *library);
        reference = &tvr::RegexReferencePage::Install(host, expression, *subjectTools, webSource);
        viewer = &tvr::CodeViewWindow::Install(host);
    }

    tvr::RegexTesterPage* tester = nullptr;
    tvr::SubjectToolsPage* subjectTools = nullptr;
    tvr::EncodingPage* encoding = nullptr;
    tvr::EncryptionPage* encryption = nullptr;
    tvr::ExpressionToolsPage* tools = nullptr;
    tvr::RegexReferencePage* reference = nullptr;
    tvr::CodeViewWindow* viewer = nullptr;
};

std::unique_ptr<Pages> g_pages;

Pages& Session() {
    if (!g_pages) g_pages = std::make_unique<Pages>();
    return *g_pages;
}

void Report(benchmark::State& state, const std::string& action, const bench::StallFigures& figures) {
    bench::ReportStall(state, action, figures);
}

void BM_RegexTester_Load20MBAndMatch1M(benchmark::State& state) {
    Pages& p = Session();
    const std::filesystem::path file = SubjectFile();
    p.session->window().OnToolsNavButtonClicked();
    p.Control<tvr::LargeTextEdit>("编辑框_表达式").setPlainText(QStringLiteral("^k(\\d+)=(\\w+)$"));
    for (auto _ : state) {
        p.dialogs.pathAnswers.push_back(file);
        Report(state, "20 MB subject from 本地文件",
               bench::MeasureUntilSignal([&] { p.subjectTools->OnOpenLocalFileClicked(); }, p.subjectTools,
                                         &tvr::SubjectToolsPage::fileLoaded));
        Report(state, "a run of 1 M matches over it",
               bench::MeasureUntilSignal([&] { p.tester->RunRegexMatchThread(); }, p.tester,
                                         &tvr::RegexTesterPage::runFinished));
        if (p.tester->results().list().rows().rowCount() != kMatches)
            state.SkipWithError("wrong match count");
    }
}
BENCHMARK(BM_RegexTester_Load20MBAndMatch1M)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EncodingPage_PasteEncodeAndClickRow10MB(benchmark::State& state) {
    Pages& p = Session();
    p.session->window().OnTextNavButtonClicked();
    auto& input = p.Control<tvr::LargeTextEdit>("编辑框5");
    auto& list = p.Control<tvr::ReportList>("超级列表框7");
    QGuiApplication::clipboard()->setText(OneLineText());
    for (auto _ : state) {
        input.clear();
        input.setFocus();
        Report(state, "10 MB one-line paste into 编辑框5",
               bench::MeasureUntilSignal([&] { input.paste(); }, &input, &tvr::LargeTextEdit::textChanged));
        Report(state, "一键编码 over it",
               bench::MeasureUntilSignal([&] { p.encoding->OnEncodingToolbarClicked(4); }, p.encoding,
                                         &tvr::EncodingPage::rowsShown));
        auto& output = p.Control<tvr::LargeTextEdit>("编辑框6");
        Report(state, "a click on the row URL编码（GBK）",
               bench::MeasureUntilSignal(
                   [&] {
                       list.setCurrentIndex(list.rows().index(0, 0));
                       p.encoding->OnConversionRowSelected();
                   },
                   &output, &tvr::LargeTextEdit::textChanged));
        if (output.toPlainText().size() < kOneLineCharacters) state.SkipWithError("wrong result");
    }
}
BENCHMARK(BM_EncodingPage_PasteEncodeAndClickRow10MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void CipherRoundTrip(benchmark::State& state, int listIndex, const char* name) {
    Pages& p = Session();
    p.session->window().OnTextNavButtonClicked();
    auto& plain = p.Control<tvr::LargeTextEdit>("编辑框_数据加解密_明文");
    auto& result = p.Control<tvr::LargeTextEdit>("编辑框_数据加解密_解密");
    p.Control<QComboBox>("组合框_数据加解密_算法").setCurrentIndex(listIndex);
    p.Control<QLineEdit>("编辑框_数据加解密_密码").setText(QStringLiteral("密码123"));
    const QString text = OneLineText();
    for (auto _ : state) {
        plain.setPlainText(text);
        Report(state, std::string(name) + " 加密 10 MB",
               bench::MeasureUntilSignal([&] { p.encryption->EncryptDataText(); }, p.encryption,
                                         &tvr::EncryptionPage::runFinished));
        Report(state, std::string(name) + " 交换",
               bench::MeasureUntilSignal([&] { p.encryption->OnSwapTextsClicked(); }, &result,
                                         &tvr::LargeTextEdit::textChanged));
        Report(state, std::string(name) + " 解密",
               bench::MeasureUntilSignal([&] { p.encryption->DecryptDataText(); }, p.encryption,
                                         &tvr::EncryptionPage::runFinished));
        if (result.toPlainText() != text) state.SkipWithError("the round trip lost the text");
    }
}

void BM_EncryptionPage_E4aRc4RoundTrip10MB(benchmark::State& state) {
    CipherRoundTrip(state, tvr::kE4aRc4ListIndex, "E4A-RC4");
}
BENCHMARK(BM_EncryptionPage_E4aRc4RoundTrip10MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EncryptionPage_AesRoundTrip10MB(benchmark::State& state) {
    CipherRoundTrip(state, 16, "Rijndael_AES");
}
BENCHMARK(BM_EncryptionPage_AesRoundTrip10MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SyntaxTipBox_Highlight10MB(benchmark::State& state) {
    Pages& p = Session();
    p.session->window().OnToolsNavButtonClicked();
    auto& tip = p.Control<tvr::LargeTextEdit>("超级编辑框3");
    const QString text = TokenText();
    for (auto _ : state) {
        // The box wraps: the text is set once its rows are cut to the end.
        Report(state, "a 10 MB one-line text into 超级编辑框3",
               bench::MeasureAction(
                   [&] { tip.setPlainText(text); },
                   [&] { return tip.toPlainText().size() == text.size() && !tip.isWrapping(); }, &tip));
        Report(state, "↑表达式高亮显示 over it",
               bench::MeasureAction([&] { p.reference->OnHighlightSyntaxClicked(); },
                                    [&] { return !tip.colourRuns().empty(); }, &tip));
        if (tip.colourRuns().size() < 1000) state.SkipWithError("too few red ranges");
    }
}
BENCHMARK(BM_SyntaxTipBox_Highlight10MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GreedyBox_Append10MB(benchmark::State& state) {
    Pages& p = Session();
    auto& built = p.Control<tvr::LargeTextEdit>("编辑框11");
    p.Control<QLineEdit>("编辑框9").setText(QStringLiteral("<a>"));
    p.Control<QLineEdit>("编辑框10").setText(QStringLiteral("</a>"));
    const QString text = TokenText();
    for (auto _ : state) {
        built.setPlainText(text);
        Report(state, "→生成表达式 onto a 10 MB expression",
               bench::MeasureAction([&] { p.tools->BuildGreedyExpression(0); },
                                    [&] { return built.toPlainText().size() > text.size(); }, &built));
    }
}
BENCHMARK(BM_GreedyBox_Append10MB)->Unit(benchmark::kMillisecond)->Iterations(1);

// A literal and the pieces after it on its line, written into `sink`.
void WriteLiteralLine(tvr::CodeSink& sink, const std::string& literal) {
    sink.Append("    re = ", tvr::CodeColour::kPunctuation);
    sink.Append(literal, tvr::CodeColour::kLiteral);
    for (int i = 0; i < 20; ++i) sink.Append(",x", tvr::CodeColour::kIdentifier);
    sink.Append("\r\n", tvr::CodeColour::kIdentifier);
}

// Code from boxes of megabytes reaches the viewer prepared on a worker, in
// one step.
void BM_CodeViewer_Show10MBPrepared(benchmark::State& state) {
    Pages& p = Session();
    const std::string literal = "\"" + std::string(static_cast<std::size_t>(kOneLineCharacters), 'x') + "\"";
    auto& shown = *p.viewer->findChild<tvr::LargeTextEdit*>(QStringLiteral("超级编辑框1"));
    for (auto _ : state) {
        tvr::PreparedCodeSink sink;
        WriteLiteralLine(sink, literal);
        tvr::PreparedCode code = sink.Take();
        Report(
            state, "10 MB of prepared code shown in the viewer",
            bench::MeasureAction([&] { p.viewer->Show(p.session->window(), std::move(code)); },
                                 [&] { return shown.toPlainText().size() > kOneLineCharacters; }, p.viewer));
    }
}
BENCHMARK(BM_CodeViewer_Show10MBPrepared)->Unit(benchmark::kMillisecond)->Iterations(1);

// The pages that write into the viewer piece by piece take their values
// from one-line boxes of at most 32 767 characters.
void BM_CodeViewer_AppendLongestOneLineValue(benchmark::State& state) {
    Pages& p = Session();
    const std::string literal = "\"" + std::string(32767, 'x') + "\"";
    auto& shown = *p.viewer->findChild<tvr::LargeTextEdit*>(QStringLiteral("超级编辑框1"));
    for (auto _ : state) {
        tvr::CodeSink& sink = p.viewer->Open(p.session->window());
        const qsizetype before = shown.toPlainText().size();
        Report(state, "a 32 767-character literal and 20 pieces appended",
               bench::MeasureAction([&] { WriteLiteralLine(sink, literal); },
                                    [&] { return shown.toPlainText().size() > before + 32767; }, p.viewer));
    }
}
BENCHMARK(BM_CodeViewer_AppendLongestOneLineValue)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// A wrapping box given a text of megabytes, alone in its window: the action
// lasts until the wrap pass has reached the end of the text (a box that wraps
// in one go has done so when setPlainText returns).
template <typename Box>
bool WrapFinished(const Box& box) {
    if constexpr (requires { box.isWrapping(); })
        return !box.isWrapping();
    else
        return true;
}

void SetIntoWrappingBox(benchmark::State& state, const QString& text, const char* action) {
    tvr::LargeTextEdit box;
    box.setLineWrap(true);
    box.resize(683, 320);
    box.show();
    for (auto _ : state) {
        box.clear();
        Report(state, action,
               bench::MeasureAction(
                   [&] { box.setPlainText(text); },
                   [&] { return box.toPlainText().size() == text.size() && WrapFinished(box); }, &box));
    }
}

void BM_WrappingBox_Set10MBOneLine(benchmark::State& state) {
    SetIntoWrappingBox(state, OneLineText(), "10 MB one line set into a wrapping box");
}
BENCHMARK(BM_WrappingBox_Set10MBOneLine)->Unit(benchmark::kMillisecond)->Iterations(2);

// 64 MiB characters in lines of 150, as a large reply.
void BM_WrappingBox_Set64MiBOfLines(benchmark::State& state) {
    const QString line = OneLineText().first(150) + QStringLiteral("\n");
    SetIntoWrappingBox(state, line.repeated((qsizetype{64} << 20) / line.size()),
                       "64 MiB of 150-character lines set into a wrapping box");
}
BENCHMARK(BM_WrappingBox_Set64MiBOfLines)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv, [] { g_pages.reset(); });
}
