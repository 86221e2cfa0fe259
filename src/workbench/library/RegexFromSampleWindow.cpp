/*
 * Turns a sample typed into 编辑框1 into an expression through GenerateRegexFromSample and shows it
 * in 编辑框2. 按钮1 copies that result, and both commands read their box anew on each click.
 */
#include "workbench/library/RegexFromSampleWindow.h"

#include <QPushButton>

#include "platform/Dialogs.h"
#include "ui_RegexFromSampleWindow.h"
#include "widgets/Clipboard.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "workbench/library/ExpressionEditing.h"

namespace tvr {

RegexFromSampleWindow::RegexFromSampleWindow(QWidget& owner, Dialogs& dialogs)
    : QDialog(&owner), ui_(std::make_unique<Ui::RegexFromSampleWindow>()), dialogs_(dialogs) {
    ui_->setupUi(this);
    setFixedSize(size());
    MakeKeyboardUsable(*this);
    connect(ui_->按钮3, &QPushButton::clicked, this, &RegexFromSampleWindow::OnGenerateFromSampleClicked);
    connect(ui_->按钮1, &QPushButton::clicked, this, &RegexFromSampleWindow::OnCopySampleResultClicked);
}

RegexFromSampleWindow::~RegexFromSampleWindow() = default;

void RegexFromSampleWindow::OnGenerateFromSampleClicked() {
    // The box text is converted to Text first, and the result is converted back for display.
    const Text sample = TextFromBoxText(ui_->编辑框1->toPlainText());
    // Each click overwrites the previous result.
    ui_->编辑框2->setPlainText(BoxTextFromText(GenerateRegexFromSample(sample)));
}

void RegexFromSampleWindow::OnCopySampleResultClicked() {
    // Only success is reported; a failed copy shows nothing.
    if (PutOnClipboard(ui_->编辑框2->toPlainText())) {
        dialogs_.ShowMessage(this, QStringLiteral("温馨提示:"), QStringLiteral("复制成功！"),
                             MessageIcon::Information);
    }
}

}  // namespace tvr
