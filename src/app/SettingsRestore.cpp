#include "app/SettingsRestore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/Dispatcher.h"
#include "app/MainWindow.h"
#include "app/ProcessState.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

// Writes `text` into the box named `name` unless the user has edited it.
void WriteBoxUnlessEdited(const MainWindow& window, const QString& name, const Text& text) {
    QWidget* box = window.control(name);
    if (!box) return;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        if (!line->isModified()) line->setText(QStringFromText(text));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        if (!plain->document()->isModified()) plain->setPlainText(BoxTextFromText(text));
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        if (!rich->document()->isModified()) rich->setPlainText(BoxTextFromText(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        if (combo->isEditable() && !combo->lineEdit()->isModified())
            combo->setEditText(QStringFromText(text));
    }
}

}  // namespace

SettingsRestore::SettingsRestore(MainWindow& window, ProcessState& state, AppSettings settings,
                                 std::filesystem::path dataFolder, Dispatcher& dispatcher)
    : QObject(&window),
      window_(window),
      state_(state),
      settings_(std::move(settings)),
      dataFolder_(std::move(dataFolder)),
      dispatcher_(dispatcher),
      statusBar_(window.statusBar()),
      self_(this) {}

void SettingsRestore::RestoreSavedSettings(std::stop_token stop) {
    statusBar_.setPartText(1, QStringLiteral("正在读取本地数据"));
    SavedSettings saved = ReadSavedSettings(settings_, dataFolder_);
    if (stop.stop_requested()) return;
    dispatcher_.PostTo(self_, [this, saved = std::move(saved)] { Apply(saved); });
}

void SettingsRestore::Apply(const SavedSettings& saved) {
    state_.gradientType = "radial";
    state_.gradientAngle = 0;
    state_.pressedStateAngle = 0;
    window_.ShowTopmostPictures();

    state_.lastWebAddress = saved.lastWebAddress;
    state_.replyEncoding = saved.replyEncoding;
    WriteBoxUnlessEdited(window_, QStringLiteral("编辑框_表达式"), saved.expression);
    WriteBoxUnlessEdited(window_, QStringLiteral("编辑框_网址"), saved.postAddress);
    WriteBoxUnlessEdited(window_, QStringLiteral("编辑框_协议头"), saved.postHeaders);
    WriteBoxUnlessEdited(window_, QStringLiteral("编辑框_提交数据"), saved.postBody);
    WriteBoxUnlessEdited(window_, QStringLiteral("编辑框_cookies"), saved.cookies);
    state_.expressionPassword = saved.expressionPassword;
    statusBar_.setPartText(1, QStringLiteral("准备就绪！"));

    if (auto* dateLabel = window_.control<QLabel>(QStringLiteral("标签2")))
        dateLabel->setText(QStringFromText(DateLabelText(saved.today)));
    emit settingsRestored(saved);
    statusBar_.setPartText(1, QStringLiteral("完毕！"));
}

}  // namespace tvr
