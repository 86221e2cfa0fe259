#include "json/JsonParsePage.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeView>
#include <utility>

#include "app/PageHost.h"
#include "json/JsonAccessCode.h"
#include "json/JsonCompressor.h"
#include "json/JsonDocument.h"
#include "json/JsonFetch.h"
#include "json/JsonFormatter.h"
#include "json/JsonTreeModel.h"
#include "json/JsonTreeParse.h"
#include "platform/Dialogs.h"
#include "ui_JsonParsePage.h"
#include "widgets/LargeTextBuffer.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterJsonResources() { Q_INIT_RESOURCE(json); }

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
// A chosen value of this many bytes or more is unescaped and indexed for its
// box on the worker.
constexpr std::size_t kValueOnWorkerBytes = std::size_t{1} << 20;

}  // namespace

// What the worker hands back: the box text, converted off the UI thread, or
// the failure.
// The box text comes with its line index, made on the worker: the box takes
// it over without a pass over megabytes on the UI thread.
struct JsonParsePage::FetchedText {
    bool fetched = false;
    LargeTextBuffer boxText;
    QString failure;
};

// A formatted or compressed text with the box's line ends, or why the
// formatter refused it.
struct JsonParsePage::ReformedText {
    bool reformed = false;
    LargeTextBuffer boxText;
    QString failure;
};

// The tree worked out from the box, and the closing status less its time.
struct JsonParsePage::ParsedTree {
    JsonTreeModel::Content content;
    Text faultNote;
};

JsonParsePage& JsonParsePage::Install(PageHost& host) {
    return host.Keep(std::make_unique<JsonParsePage>(host));
}

JsonParsePage::JsonParsePage(PageHost& host)
    : ui_(std::make_unique<Ui::JsonParsePage>()),
      statusBar_(host.statusBar()),
      dialogs_(host.dialogs()),
      worker_(host.dispatcher(), *this) {
    host.InstallForm(PageSlots::kJsonParse, *ui_);
    treeModel_ = new JsonTreeModel(ui_->树型框2);
    ui_->树型框2->setModel(treeModel_);

    worker_.SetBusyMark([this](bool busy) { SetBusy(busy); });
    host.OnSettingsRestored([this](const RestoredSettings&) {
        // Unless the user has typed into the box already.
        if (!ui_->编辑框12->isModified()) ui_->编辑框12->setPlainText(BoxTextFromText(SampleJsonText()));
    });
    connect(ui_->工具条3, &QToolBar::actionTriggered, this, &JsonParsePage::OnToolbarAction);
    connect(ui_->树型框2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &JsonParsePage::GenerateJsonAccessCode);
    connect(ui_->超级按钮13, &QAbstractButton::clicked, this, &JsonParsePage::OnCopyKeyButtonClicked);
    connect(ui_->超级按钮16, &QAbstractButton::clicked, this, &JsonParsePage::OnCopyValueButtonClicked);
    connect(ui_->超级按钮23, &QAbstractButton::clicked, this, &JsonParsePage::OnJsonCopyCodeButtonClicked);
}

JsonParsePage::~JsonParsePage() = default;

Text JsonParsePage::SampleJsonText() {
    RegisterJsonResources();
    QFile sample(QStringLiteral(":/json/search-reply.json"));
    if (!sample.open(QIODevice::ReadOnly)) return {};
    // Stored with LF line ends; the box text reads back with CR LF.
    return TextFromBoxText(QString::fromUtf8(sample.readAll()));
}

QAction& JsonParsePage::ToolbarButtonAt(int index) const { return *ui_->工具条3->actions().at(index); }

void JsonParsePage::SetBusy(bool busy) {
    // One run at a time: every button waits, and the box, which the run may
    // replace, takes no typing meanwhile.
    for (QAction* button : ui_->工具条3->actions()) button->setEnabled(!busy);
    ui_->编辑框12->setReadOnly(busy);
}

void JsonParsePage::ShowStatus(const QString& text) { statusBar_.setPartText(kStatusPart, text); }

void JsonParsePage::OnToolbarAction(QAction* action) {
    OnJsonToolbarClicked(static_cast<int>(ui_->工具条3->actions().indexOf(action)));
}

void JsonParsePage::OnJsonToolbarClicked(int index) {
    switch (index) {
        case kFetchButton:
            FetchJsonAddress();
            break;
        case kFormatButton:
            FormatOrCompress(true);
            break;
        case kCompressButton:
            FormatOrCompress(false);
            break;
        case kClearButton:
            ClearJsonText();
            break;
        case kParseButton:
            ParseJsonIntoTree();
            break;
        default:
            break;
    }
}

void JsonParsePage::FetchJsonAddress() {
    if (worker_.busy()) return;
    QWidget* parent = ui_->编辑框12->window();
    const std::optional<QString> address = dialogs_.AskText(parent, QStringLiteral("访问网页:"),
                                                            QStringLiteral("请输入JSON链接地址~"), QString());
    if (!address || address->isEmpty()) return;
    const JsonReplyDecoding decoding = askDecoding_(parent);
    ShowStatus(QStringLiteral("正在获取json数据..."));
    worker_.Start(
        [url = TextFromQString(*address), decoding](std::stop_token stop) {
            FetchedText fetched;
            JsonFetchResult result = FetchJsonText(url, decoding, {}, stop);
            if (!result.fetched) {
                fetched.failure = QStringFromText(result.failure);
                return fetched;
            }
            std::optional<QString> shown = BoxTextFromText(result.text, stop);
            Text().swap(result.text);
            fetched.fetched = shown && fetched.boxText.SetText(std::move(*shown), stop);
            return fetched;
        },
        [this](FetchedText& fetched) { OnFetchFinished(fetched); });
}

void JsonParsePage::OnFetchFinished(FetchedText& fetched) {
    // A failed fetch leaves the box as it was and says so.
    if (fetched.fetched) {
        ui_->编辑框12->setPlainText(std::move(fetched.boxText));
        ShowStatus(QStringLiteral("json数据文本获取完毕!"));
    } else {
        ShowStatus(fetched.failure);
    }
    emit fetchFinished(fetched.fetched);
}

void JsonParsePage::FormatOrCompress(bool format) {
    if (worker_.busy()) return;
    ShowStatus(format ? QStringLiteral("正在格式化json数据...") : QStringLiteral("正在反格式化json数据..."));
    // Both passes take a line break as CR LF or LF alike, and the box takes
    // CR LF back as its line end: the text is converted, not reformed.
    worker_.Start(
        [format, boxText = ui_->编辑框12->toPlainText()](std::stop_token stop) mutable {
            // Each long step looks at the stop (the window closing) as it goes.
            ReformedText reformed;
            std::optional<QString> shown;
            {
                const Text text = TextFromQString(boxText);
                boxText.clear();
                Text result;
                if (format) {
                    JsonFormatter formatter;
                    if (!formatter.Format(text, stop)) {
                        reformed.failure = QStringFromText(formatter.ErrorMessage());
                        return reformed;
                    }
                    result = formatter.TakeText();
                } else {
                    JsonCompressor compressor;
                    if (!compressor.Compress(text, stop)) return reformed;
                    result = compressor.TakeText();
                }
                shown = BoxTextFromText(result, stop);
            }
            if (!shown || !reformed.boxText.SetText(std::move(*shown), stop)) return reformed;
            reformed.reformed = true;
            return reformed;
        },
        [this, format](ReformedText& reformed) { OnReformFinished(format, reformed); });
}

void JsonParsePage::OnReformFinished(bool format, ReformedText& reformed) {
    if (reformed.reformed) {
        ui_->编辑框12->setPlainText(std::move(reformed.boxText));
        ShowStatus(format ? QStringLiteral("json数据文本格式化完毕！")
                          : QStringLiteral("json数据文本反格式化完毕！"));
    } else {
        // Refused for its size: the box keeps its text.
        ShowStatus(reformed.failure);
    }
    emit workFinished(format ? kFormatButton : kCompressButton);
}

void JsonParsePage::ClearJsonText() {
    ui_->编辑框12->clear();
    ui_->编辑框13->clear();
    ui_->编辑框14->clear();
    ui_->编辑框15->clear();
    ++valueRequest_;
    disposer_ = std::jthread([previous = treeModel_->Show({})] {});
}

void JsonParsePage::ParseJsonIntoTree() {
    if (worker_.busy()) return;
    ShowStatus(QStringLiteral("正在解析json..."));
    parseTime_.start();
    worker_.Start(
        [boxText = ui_->编辑框12->toPlainText()](std::stop_token stop) mutable {
            // The parser takes LF as it takes CR LF: the box text is only converted.
            // The parse and the tree look at the stop (the window closing) as
            // they go; a stopped run's result is dropped by the worker.
            const Text text = TextFromQString(boxText);
            boxText.clear();
            JsonTreeParse parse = ParseJsonForTree(text, stop);
            ParsedTree parsed;
            if (parse.stopped) return parsed;
            if (parse.fault) parsed.faultNote = JsonFaultNote(*parse.fault, text);
            parsed.content = JsonTreeModel::Prepare(std::move(parse.nodes), stop);
            return parsed;
        },
        [this](ParsedTree& parsed) { OnParseFinished(parsed); });
}

void JsonParsePage::OnParseFinished(ParsedTree& parsed) {
    // Whatever the lenient parse built is shown; the table moves into the
    // tree's model without a copy.
    JsonTreeModel::Content previous = treeModel_->Show(std::move(parsed.content));
    disposer_ = std::jthread([previous = std::move(previous)] {});
    // The top item opens on its first level; deeper levels open on demand.
    ui_->树型框2->expand(treeModel_->index(0, 0));
    ShowStatus(QStringFromText(JsonParseFinishedStatus(parseTime_.elapsed()) + parsed.faultNote));
    emit workFinished(kParseButton);
}

void JsonParsePage::GenerateJsonAccessCode() {
    const JsonNodeIndex node = treeModel_->NodeIndexAt(ui_->树型框2->currentIndex());
    if (node == 0) return;
    JsonAccessCodeNames names;
    names.objectName = TextFromQString(ui_->编辑框25->text());
    names.arrayName = TextFromQString(ui_->编辑框26->text());
    names.withAssignment = ui_->选择框8->isChecked();
    const JsonNode& chosen = treeModel_->Node(node);
    ++valueRequest_;  // a value still being made for an earlier choice is dropped
    if (chosen.value.size() < kValueOnWorkerBytes || worker_.busy()) {
        const JsonNodeChoice choice = ChooseJsonNode(chosen, names);
        ui_->编辑框13->setText(QStringFromText(choice.key));
        ui_->编辑框14->setPlainText(BoxTextFromText(choice.value));
        ui_->编辑框15->setText(QStringFromText(choice.code));
        return;
    }
    // The key and the code line do not depend on the value; the value box
    // is filled when the worker has made its text.
    const JsonNodeChoice choice =
        ChooseJsonNode(JsonNode{chosen.name, {}, chosen.level, chosen.type, chosen.parentKind}, names);
    ui_->编辑框13->setText(QStringFromText(choice.key));
    ui_->编辑框14->clear();
    ui_->编辑框15->setText(QStringFromText(choice.code));
    worker_.Start(
        [node = chosen, names](std::stop_token) {
            LargeTextBuffer value;
            value.SetText(BoxTextFromText(ChooseJsonNode(node, names).value));
            return value;
        },
        [this, request = valueRequest_](LargeTextBuffer& value) {
            if (request == valueRequest_) ui_->编辑框14->setPlainText(std::move(value));
        });
}

void JsonParsePage::CopyBoxText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    clipboard->setText(text);
    if (clipboard->text() == text) ShowStatus(QStringLiteral("复制成功：") + text);
}

void JsonParsePage::OnCopyKeyButtonClicked() { CopyBoxText(ui_->编辑框13->text()); }

void JsonParsePage::OnCopyValueButtonClicked() { CopyBoxText(ui_->编辑框14->toPlainText()); }

void JsonParsePage::OnJsonCopyCodeButtonClicked() { CopyBoxText(ui_->编辑框15->text()); }

}  // namespace tvr
