/*
 * Builds the data encryption page and runs its ciphers. The constructor fills the algorithm list,
 * styles the six buttons, adds the eye action to the password box, sets the boxes' resting colours
 * and connects every button. EncryptDataText and DecryptDataText check the input, then hand over
 * to StartRun. StartRun captures the input, the password and the list index into a job for the
 * worker. The worker's result comes back to ShowOutcome. While a run is busy, the worker's busy
 * mark disables both cipher buttons. eventFilter recolours the three boxes as focus moves.
 */
#include "tools/cipher/EncryptionPage.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <utility>

#include "app/PageHost.h"
#include "platform/Dialogs.h"
#include "tools/cipher/DataCipherChoice.h"
#include "tools/cipher/SecretBoxText.h"
#include "tools/cipher/SecretText.h"
#include "ui_EncryptionPage.h"
#include "widgets/ColourConversion.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

// Every status message on this page goes to this one status bar part.
constexpr int kStatusPart = 1;
// The colours are 0x00BBGGRR values, as ColourFromBgr reads them, so kRed has red in its low byte.
constexpr std::int32_t kGrey = 0x606060;
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kButtonBack = 0x4E302C;  // the fill of 外形框1, RGB(44, 48, 78)

// Through the box's own style sheet: the page's style sheet would otherwise
// reset a palette colour when the box is polished. Named, so the colour does
// not reach the message boxes opened over the box.
void SetTextColour(QWidget& box, std::int32_t bgr) {
    // Each call replaces the box's whole style sheet, so only the colour set last applies.
    box.setStyleSheet(QStringLiteral("#%1 { color: %2; }").arg(box.objectName(), ColourFromBgr(bgr).name()));
}

}  // namespace

// A run's outcome, ready for the page.
struct EncryptionPage::ShownOutcome {
    // Chooses between the "加密完毕！" and "解密完毕！" status texts on success.
    Direction direction = Direction::Encrypt;
    // When true only text is used; when false only message is used.
    bool ok = false;
    QString text;     // the result box's new text
    QString message;  // why there is none
};

// The host keeps ownership; the returned reference stays valid as long as the host keeps the page.
EncryptionPage& EncryptionPage::Install(PageHost& host) {
    return host.Keep(std::make_unique<EncryptionPage>(host));
}

EncryptionPage::EncryptionPage(PageHost& host)
    : ui_(std::make_unique<Ui::EncryptionPage>()),
      dialogs_(host.dialogs()),
      statusBar_(host.statusBar()),
      worker_(host.dispatcher(), *this) {
    // The form must be installed before any widget in ui_ is touched below.
    host.InstallForm(PageSlots::kEncryption, *ui_);

    // The list position is later passed as listIndex to EncryptForListIndex and
    // DecryptForListIndex, so the items must follow DataCipherListItem's order.
    for (int index = 0; index < kDataCipherListSize; ++index)
        ui_->组合框_数据加解密_算法->addItem(QStringFromText(Text(DataCipherListItem(index))));
    ui_->组合框_数据加解密_算法->setCurrentIndex(0);

    const QPixmap picture(QStringLiteral(":/pictures/cipher-button.png"));
    const QPixmap hoverPicture(QStringLiteral(":/pictures/cipher-button-hover.png"));
    // The six buttons share one fill colour, one picture and one hover picture.
    for (SuperButton* button : {ui_->超级按钮_加密, ui_->超级按钮_解密, ui_->超级按钮20, ui_->超级按钮21,
                                ui_->超级按钮47, ui_->超级按钮19}) {
        button->setBackgrounds(ColourFromBgr(kButtonBack));
        button->setPicture(picture);
        button->setHoverPicture(hoverPicture);
    }

    // The password is hidden while typed; the eye shows it.
    QAction* show = ui_->编辑框_数据加解密_密码->addAction(QIcon(QStringLiteral(":/pictures/eye.png")),
                                                           QLineEdit::TrailingPosition);
    show->setObjectName(QStringLiteral("显示密码"));
    show->setToolTip(QStringLiteral("显示密码"));
    // A checkable action emits toggled(bool), which OnPasswordShownToggled maps to the echo mode.
    show->setCheckable(true);
    connect(show, &QAction::toggled, this, &EncryptionPage::OnPasswordShownToggled);

    // These starting colours are the unfocused colours that eventFilter restores on FocusOut:
    // grey, grey and black.
    SetTextColour(*ui_->编辑框_数据加解密_明文, kGrey);
    SetTextColour(*ui_->编辑框_数据加解密_密码, kGrey);
    SetTextColour(*ui_->编辑框_数据加解密_解密, kBlack);
    // Without these filters the boxes would keep their starting colour when they gain focus.
    ui_->编辑框_数据加解密_明文->installEventFilter(this);
    ui_->编辑框_数据加解密_密码->installEventFilter(this);
    ui_->编辑框_数据加解密_解密->installEventFilter(this);

    // Both cipher buttons stay disabled from the start of a run until its result is handled.
    // StartRun also refuses to start while the worker is busy.
    worker_.SetBusyMark([this](bool busy) {
        ui_->超级按钮_加密->setEnabled(!busy);
        ui_->超级按钮_解密->setEnabled(!busy);
    });
    connect(ui_->超级按钮_加密, &SuperButton::clicked, this, &EncryptionPage::EncryptDataText);
    connect(ui_->超级按钮_解密, &SuperButton::clicked, this, &EncryptionPage::DecryptDataText);
    connect(ui_->超级按钮20, &SuperButton::clicked, this, &EncryptionPage::OnCopyResultClicked);
    connect(ui_->超级按钮21, &SuperButton::clicked, this, &EncryptionPage::OnPastePlainClicked);
    connect(ui_->超级按钮47, &SuperButton::clicked, this, &EncryptionPage::OnClearCipherTextsClicked);
    connect(ui_->超级按钮19, &SuperButton::clicked, this, &EncryptionPage::OnSwapTextsClicked);
}

EncryptionPage::~EncryptionPage() = default;

bool EncryptionPage::EncryptDataText() {
    // An empty input box shows a message and starts nothing; the password is checked later in
    // StartRun.
    if (ui_->编辑框_数据加解密_明文->toPlainText().isEmpty()) {
        dialogs_.ShowMessage(ui_->编辑框_数据加解密_明文, ProgramBoxTitle(),
                             QStringLiteral("请输入要加密的明文！"), MessageIcon::Information);
        return false;
    }
    return StartRun(Direction::Encrypt);
}

bool EncryptionPage::DecryptDataText() {
    // Decryption reads its cipher text from the same input box as encryption.
    if (ui_->编辑框_数据加解密_明文->toPlainText().isEmpty()) {
        dialogs_.ShowMessage(ui_->编辑框_数据加解密_明文, ProgramBoxTitle(),
                             QStringLiteral("请输入要解密的密文！"), MessageIcon::Information);
        return false;
    }
    return StartRun(Direction::Decrypt);
}

bool EncryptionPage::StartRun(Direction direction) {
    // A click that arrives during a run returns false without any message.
    if (worker_.busy()) return false;
    Text password = TextFromQString(ui_->编辑框_数据加解密_密码->text());
    if (password.empty()) {
        // An empty password would give no protection at all.
        dialogs_.ShowMessage(ui_->编辑框_数据加解密_密码, QStringLiteral("温馨提示:"),
                             QStringLiteral("请输入加密解密的密码！"), MessageIcon::Information);
        return false;
    }
    // The list index is read here on the page and captured by value, so changing the list during a
    // run does not affect that run.
    const int listIndex = ui_->组合框_数据加解密_算法->currentIndex();
    statusBar_.setPartText(kStatusPart, direction == Direction::Encrypt ? QStringLiteral("正在加密...")
                                                                        : QStringLiteral("正在解密..."));
    // The input box's text is shared, not copied; the worker converts it.
    return worker_.Start(
        [direction, listIndex, box = ui_->编辑框_数据加解密_明文->toPlainText(),
         password = std::move(password)](std::stop_token stop) mutable {
            // std::exchange empties the captured QString, so the only copy left is the converted
            // local text.
            Text input = SecretTextFromBoxText(std::exchange(box, QString()));
            // The key derivation ends early when the window closes.
            CipherOutcome<Text> outcome = direction == Direction::Encrypt
                                              ? EncryptForListIndex(listIndex, input, password, stop)
                                              : DecryptForListIndex(listIndex, input, password, stop);
            // The password and the input are wiped as soon as the cipher returns, before the
            // result is built.
            WipeText(password);
            WipeText(input);
            ShownOutcome shown{direction, outcome.ok(), {}, {}};
            // SecretBoxTextFromText wipes outcome.value as it converts it.
            if (outcome.ok())
                shown.text = SecretBoxTextFromText(outcome.value);
            else
                shown.message = QStringFromText(outcome.message);
            return shown;
        },
        [this](ShownOutcome& outcome) { ShowOutcome(outcome); });
}

void EncryptionPage::ShowOutcome(ShownOutcome& outcome) {
    if (!outcome.ok) {
        // On failure the message goes both to the status bar and to an error dialog over the
        // result box.
        statusBar_.setPartText(kStatusPart, outcome.message);
        // A wrong password or a changed text is said so; the result box keeps what it held.
        dialogs_.ShowMessage(ui_->编辑框_数据加解密_解密, QStringLiteral("系统提示:"), outcome.message,
                             MessageIcon::Error);
        emit runFinished(false);
        return;
    }
    // The text is moved out, which leaves outcome.text empty once it is in the box.
    ui_->编辑框_数据加解密_解密->setPlainText(std::exchange(outcome.text, QString()));
    statusBar_.setPartText(kStatusPart, outcome.direction == Direction::Encrypt
                                            ? QStringLiteral("加密完毕！")
                                            : QStringLiteral("解密完毕！"));
    emit runFinished(true);
}

void EncryptionPage::OnCopyResultClicked() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = ui_->编辑框_数据加解密_解密->toPlainText();
    clipboard->setText(text);
    // The status is set only if reading the clipboard back gives the same text, so a failed copy
    // stays silent.
    if (clipboard->text() == text) statusBar_.setPartText(kStatusPart, QStringLiteral("已复制加密文本！"));
}

void EncryptionPage::OnPastePlainClicked() {
    // Pasting replaces the box's text; it does not append to it.
    ui_->编辑框_数据加解密_明文->setPlainText(QGuiApplication::clipboard()->text());
    statusBar_.setPartText(kStatusPart, QStringLiteral("已粘贴待加密解密文本！"));
}

void EncryptionPage::OnClearCipherTextsClicked() {
    ui_->编辑框_数据加解密_明文->clear();
    // The password is cleared together with both texts, and focus returns to the input box.
    ui_->编辑框_数据加解密_密码->clear();
    ui_->编辑框_数据加解密_解密->clear();
    ui_->编辑框_数据加解密_明文->setFocus();
}

void EncryptionPage::OnSwapTextsClicked() {
    const QString plain = ui_->编辑框_数据加解密_明文->toPlainText();
    // The input box's text is saved first, because setting it first would lose it.
    ui_->编辑框_数据加解密_明文->setPlainText(ui_->编辑框_数据加解密_解密->toPlainText());
    ui_->编辑框_数据加解密_解密->setPlainText(plain);
}

void EncryptionPage::OnPasswordShownToggled(bool shown) {
    ui_->编辑框_数据加解密_密码->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

bool EncryptionPage::eventFilter(QObject* watched, QEvent* event) {
    const bool gained = event->type() == QEvent::FocusIn;
    // Events other than focus changes pass straight to the base filter.
    if (!gained && event->type() != QEvent::FocusOut) return QObject::eventFilter(watched, event);
    // Each box has its own text colour with and without the focus.
    if (watched == ui_->编辑框_数据加解密_明文)
        SetTextColour(*ui_->编辑框_数据加解密_明文, gained ? kBlack : kGrey);
    if (watched == ui_->编辑框_数据加解密_密码)
        SetTextColour(*ui_->编辑框_数据加解密_密码, gained ? kRed : kGrey);
    if (watched == ui_->编辑框_数据加解密_解密)
        SetTextColour(*ui_->编辑框_数据加解密_解密, gained ? kBlue : kBlack);
    // Focus events are never consumed; the box still receives them after its colour changes.
    return QObject::eventFilter(watched, event);
}

}  // namespace tvr
