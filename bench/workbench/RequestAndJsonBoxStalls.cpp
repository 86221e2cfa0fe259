// The request tester's and the JSON pages' large boxes driven as a user
// drives them: a 10 MB one-line paste into each, then each button that reads
// the box (访问 to a closed port, 查找, →生成E4A代码, 复制键值, 插入), and the
// choice of a tree item whose value is a 10 MB string. Each action prints its
// total and the UI thread's longest stall (the largest gap of a 10 ms timer;
// goal: under 100 ms). The pages show in a window, so every box lays out its view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "common/EventLoopStall.h"
#include "common/GuiBenchMain.h"
#include "common/PageWindow.h"
#include "json/JsonBuilderPage.h"
#include "json/JsonParsePage.h"
#include "json/JsonTreeModel.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedSecretStore.h"
#include "services/HttpRequest.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/StatusBar.h"
#include "workbench/codegen/CodeViewWindow.h"
#include "workbench/regex/EditContextMenu.h"
#include "workbench/request/WebRequestPage.h"

namespace {

// 10 << 20 is 10 485 760 characters; every paste check compares a box's length with exactly this
// count.
constexpr qsizetype kOneLineCharacters = qsizetype{10} << 20;

// One temporary folder serves both the session opened in Pages and the edit menu's own path below
// it.
std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() / "tavrin-bench-request-boxes";
}

// Letters and digits, 10 M characters without a line break.
QString OneLineText() {
    // The alphabet holds 62 characters, which is why the index below is taken modulo 62.
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString text(kOneLineCharacters, Qt::Uninitialized);
    // A fixed seed makes each call produce the same text, so the clipboard, the JSON value and the
    // comparisons in BM_JsonParsePage_Value10MB all agree character for character.
    std::uint32_t state = 12345;
    for (qsizetype i = 0; i < text.size(); ++i) {
        state = state * 1103515245u + 12345u;
        text[i] = alphabet[static_cast<qsizetype>((state >> 16) % 62)];
    }
    return text;
}

// The members below are built before the constructor body runs, so the secrets and HTTP options
// handed to WebRequestPage::Install already exist when Open invokes Install.
struct Pages : bench::PageWindow {
    Pages() {
        Open(Folder(), [this](tvr::PageHost& host) { Install(host); });
    }
    void Install(tvr::PageHost& host) {
        viewer = &tvr::CodeViewWindow::Install(host);
        auto& editMenu = host.Keep(std::make_unique<tvr::EditContextMenu>(
            host.window(), host.statusBar(), host.desktop(), Folder() / "tavrin"));
        // Routes code that the request page wants shown into the viewer installed just above; the
        // viewer pointer is read only when code is shown.
        tvr::ShowCode showCode = [this, &host](tvr::PreparedCode code) {
            viewer->Show(host.window(), std::move(code));
        };
        request = &tvr::WebRequestPage::Install(host, http, secrets, showCode, editMenu);
        jsonParse = &tvr::JsonParsePage::Install(host);
        jsonBuilder = &tvr::JsonBuilderPage::Install(host);
    }

    tvr::ScriptedSecretStore secrets;
    tvr::HttpClientOptions http;
    tvr::CodeViewWindow* viewer = nullptr;
    tvr::WebRequestPage* request = nullptr;
    tvr::JsonParsePage* jsonParse = nullptr;
    tvr::JsonBuilderPage* jsonBuilder = nullptr;
};

// One window is shared by every benchmark and created on first use; main hands RunGuiBenchmarks a
// callback that resets it.
std::unique_ptr<Pages> g_pages;

Pages& Session() {
    if (!g_pages) g_pages = std::make_unique<Pages>();
    return *g_pages;
}

void Report(benchmark::State& state, const std::string& action, const bench::StallFigures& figures) {
    bench::ReportStall(state, action, figures);
}

QString StatusText(Pages& p) {
    return p.session->window().statusBar().partText(tvr::StatusBar::kMessagePart);
}

// Clearing first means the done check, a length equal to kOneLineCharacters, can only pass once
// the pasted text is in; any leftover text would make the length overshoot and never match.
void PasteInto(benchmark::State& state, tvr::LargeTextEdit& box, const char* name) {
    box.clear();
    box.setFocus();
    Report(state, std::string("10 MB one-line paste into ") + name,
           bench::MeasureAction([&] { box.paste(); },
                                [&] { return box.toPlainText().size() == kOneLineCharacters; }, &box));
}

void BM_WebRequestPage_Paste10MBAndUseIt(benchmark::State& state) {
    Pages& p = Session();
    p.session->window().OnToolsNavButtonClicked();
    // Every PasteInto in the loop pastes this same clipboard text.
    QGuiApplication::clipboard()->setText(OneLineText());
    for (auto _ : state) {
        for (const char* name : {"编辑框_提交数据", "编辑框_协议头", "编辑框_cookies"})
            PasteInto(state, p.Control<tvr::LargeTextEdit>(name), name);
        // Nothing listens on port 1: the request fails at once, after its
        // inputs were converted and the boxes refilled.
        p.Control<QLineEdit>("编辑框_网址").setText(QStringLiteral("http://127.0.0.1:1/"));
        // The measurement runs until the page emits requestFinished, so it covers converting the
        // three full boxes as well as the failed connection.
        Report(state, "访问 with the three boxes full",
               bench::MeasureUntilSignal([&] { p.request->SendTestRequest(); }, p.request,
                                         &tvr::WebRequestPage::requestFinished, &p.session->window()));
        // The run ends on the page's codeShown signal, so the viewer's handling of the generated
        // code falls inside it.
        Report(state, "→生成E4A代码 with the three boxes full",
               bench::MeasureUntilSignal([&] { p.request->OnGenerateRequestCodeClicked(); }, p.request,
                                         &tvr::WebRequestPage::codeShown, p.viewer));
        // The viewer's code of 30 MB would go on laying itself out.
        p.viewer->hide();
        p.viewer->Clear();
        // The reply boxes are filled after the request and code steps, so those steps always run
        // with only the three input boxes full.
        PasteInto(state, p.Control<tvr::LargeTextEdit>("编辑框_返回协议"), "编辑框_返回协议");
        PasteInto(state, p.Control<tvr::LargeTextEdit>("编辑框_返回cookies"), "编辑框_返回cookies");
    }
}
BENCHMARK(BM_WebRequestPage_Paste10MBAndUseIt)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WebRequestPage_Find10MBNeedle(benchmark::State& state) {
    Pages& p = Session();
    p.session->window().OnToolsNavButtonClicked();
    QGuiApplication::clipboard()->setText(OneLineText());
    for (auto _ : state) {
        // With a three-character reply, a 10 MB needle cannot match.
        p.Control<tvr::LargeTextEdit>("编辑框_返回文本").setPlainText(QStringLiteral("abc"));
        // The status is checked against the needle's length because a not-found message holds the
        // whole needle plus its own words.
        PasteInto(state, p.Control<tvr::LargeTextEdit>("被寻找文本1"), "被寻找文本1");
        // Not found: the status names the whole needle.
        Report(state, "查找 with a 10 MB needle",
               bench::MeasureAction([&] { p.request->FindNextInReply(); },
                                    [&] { return StatusText(p).size() > kOneLineCharacters; },
                                    &p.session->window().statusBar()));
    }
}
BENCHMARK(BM_WebRequestPage_Find10MBNeedle)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_JsonParsePage_Value10MB(benchmark::State& state) {
    Pages& p = Session();
    p.session->window().OnToolsNavButtonClicked();
    const QString value = OneLineText();
    QGuiApplication::clipboard()->setText(value);
    auto& json = p.Control<tvr::LargeTextEdit>("编辑框12");
    auto& tree = p.Control<QTreeView>("树型框2");
    for (auto _ : state) {
        PasteInto(state, p.Control<tvr::LargeTextEdit>("编辑框14"), "编辑框14");
        // The 10 MB value sits between two short members, so it becomes one string node of the
        // parsed tree.
        json.setPlainText(QStringLiteral("{\"big\":\"") + value + QStringLiteral("\",\"n\":1}"));
        Report(state, "parse of a 10 MB string value",
               bench::MeasureUntilSignal([&] { p.jsonParse->ParseJsonIntoTree(); }, p.jsonParse,
                                         &tvr::JsonParsePage::workFinished));
        // This is the first row under the tree's first top-level row; its selection should put the
        // 10 MB value into 编辑框14.
        const QModelIndex big = tree.model()->index(0, 0, tree.model()->index(0, 0));
        // The value is made on the page's worker; the box is cleared first.
        auto& valueBox = p.Control<tvr::LargeTextEdit>("编辑框14");
        valueBox.clear();
        Report(
            state, "choice of the node of the 10 MB value",
            bench::MeasureAction([&] { tree.setCurrentIndex(big); },
                                 [&] { return valueBox.toPlainText().size() == value.size(); }, &valueBox));
        // The wait above compares only lengths; this also checks that the characters are the same.
        if (valueBox.toPlainText() != value) state.SkipWithError("the value box lost text");
        // The copy counts as done once the status message is longer than the value itself.
        Report(state, "复制键值 of the 10 MB value",
               bench::MeasureAction([&] { p.jsonParse->OnCopyValueButtonClicked(); },
                                    [&] { return StatusText(p).size() > value.size(); },
                                    &p.session->window().statusBar()));
    }
}
BENCHMARK(BM_JsonParsePage_Value10MB)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_JsonArrayForm_Insert10MB(benchmark::State& state) {
    Pages& p = Session();
    QGuiApplication::clipboard()->setText(OneLineText());
    auto& tree = p.Control<QTreeWidget>("树型框4");
    for (auto _ : state) {
        // Each iteration adds a fresh top-level array, so earlier iterations' children never count
        // toward this one.
        p.jsonBuilder->AddJsonBuilderNode(tvr::JsonBuilderPage::kTopLevelArray, QStringLiteral("arr"),
                                          QString());
        // The newly added array is the last top-level item, and it is selected before the insert
        // menu action.
        tree.setCurrentItem(tree.topLevelItem(tree.topLevelItemCount() - 1));
        p.jsonBuilder->OnInsertTextMenuSelected();
        PasteInto(state, p.Control<tvr::LargeTextEdit>("编辑框4"), "编辑框4");
        p.Control<QLineEdit>("编辑框3").setText(QStringLiteral("k"));
        // The item is fetched again after the form steps, and the wait ends when this empty array
        // gains its first child.
        QTreeWidgetItem* array = tree.topLevelItem(tree.topLevelItemCount() - 1);
        Report(state, "插入 of the 10 MB value",
               bench::MeasureAction([&] { p.jsonBuilder->OnInsertIntoArrayButtonClicked(); },
                                    [&] { return array->childCount() == 1; }, &tree));
    }
}
BENCHMARK(BM_JsonArrayForm_Insert10MB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The reset runs inside RunGuiBenchmarks, so the shared pages are destroyed there rather than
    // by static destruction after main returns.
    return bench::RunGuiBenchmarks(argc, argv, [] { g_pages.reset(); });
}
