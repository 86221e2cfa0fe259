/*
 * Edits the four quick expressions stored under Snippet1 to Snippet4. The constructor builds the
 * form and loads the current settings into the boxes at once. A click on 按钮1 collects all four
 * boxes, writes them to the settings together, and only then calls the owner's callback.
 */
#include "workbench/library/QuickExpressionWindow.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/Dialogs.h"
#include "services/AppSettings.h"
#include "ui_QuickExpressionWindow.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/QtText.h"

namespace tvr {
namespace {

constexpr SettingKey kSnippetKeys[] = {SettingKey::Snippet1, SettingKey::Snippet2, SettingKey::Snippet3,
                                       SettingKey::Snippet4};

}  // namespace

QuickExpressionWindow::QuickExpressionWindow(QWidget& owner, const AppSettings& settings, Dialogs& dialogs,
                                             SnippetsSaved saved)
    : QDialog(&owner),
      ui_(std::make_unique<Ui::QuickExpressionWindow>()),
      settings_(settings),
      dialogs_(dialogs),
      saved_(std::move(saved)) {
    ui_->setupUi(this);
    // The window keeps the size given in the form.
    setFixedSize(size());
    MakeKeyboardUsable(*this);
    connect(ui_->按钮1, &QPushButton::clicked, this, &QuickExpressionWindow::SaveQuickExpressions);
    LoadQuickExpressions();
}

QuickExpressionWindow::~QuickExpressionWindow() = default;

void QuickExpressionWindow::LoadQuickExpressions() {
    const SettingsSnapshot snapshot = settings_.Snapshot();
    QLineEdit* boxes[] = {ui_->编辑框1, ui_->编辑框2, ui_->编辑框3, ui_->编辑框4};
    for (std::size_t i = 0; i < 4; ++i) {
        boxes[i]->setModified(false);
        // read_[i] keeps what box i was filled from, so ToSave can give that text back for a box
        // left untouched.
        read_[i].Restore(*boxes[i], snapshot.Read(kSnippetKeys[i]));
    }
}

void QuickExpressionWindow::SaveQuickExpressions() {
    const QLineEdit* boxes[] = {ui_->编辑框1, ui_->编辑框2, ui_->编辑框3, ui_->编辑框4};
    std::array<Text, 4> snippets;
    for (std::size_t i = 0; i < 4; ++i) snippets[i] = read_[i].ToSave(*boxes[i]);
    // On failure the reason is shown and the callback is not called, so the toolbar keeps its old
    // captions.
    if (const SettingsWrite written = settings_.WriteSnippets(snippets); !written) {
        dialogs_.ShowMessage(
            this, QStringLiteral("系统提示:"),
            QStringLiteral("保存配置失败！\n") + QStringFromText(SettingsWriteFailureReason(written)),
            MessageIcon::Error);
        return;
    }
    // The callback may be empty; when set, it gets the texts exactly as written.
    if (saved_) saved_(snippets);
    dialogs_.ShowMessage(this, QStringLiteral("温馨提示:"), QStringLiteral("保存配置成功！"),
                         MessageIcon::Information);
}

}  // namespace tvr
