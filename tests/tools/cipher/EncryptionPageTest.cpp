// The encryption page as a user drives it: a whole session over a temporary
// program folder with the real window, worker and cipher library.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/Rc4Text.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "tools/cipher/DataCipherChoice.h"
#include "tools/cipher/EncryptionPage.h"
#include "tools/cipher/SecretBoxText.h"
#include "widgets/ColourConversion.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::TempFolder;

class EncryptionPageTest : public testing::Test {
  protected:
    // The members are built before this body runs, in declaration order, so the folder, desktop
    // and dialogs exist for the session; being destroyed in reverse order, they also outlive it.
    // The install callback stores the page, so `page` is set only once the session has installed
    // it.
    EncryptionPageTest() {
        session = std::make_unique<ProgramSession>(
            AppPaths(folder.path() / "tavrin"), desktop, dialogs,
            [this](PageHost& host) { page = &EncryptionPage::Install(host); });
        session->window().setEnabled(true);
        session->window().show();
    }

    // Each getter looks its control up by object name on every call instead of caching it.
    LargeTextEdit& Plain() {
        return *FindControl<LargeTextEdit>(session->window(), "编辑框_数据加解密_明文");
    }
    LargeTextEdit& Result() {
        return *FindControl<LargeTextEdit>(session->window(), "编辑框_数据加解密_解密");
    }
    QLineEdit& Password() { return *FindControl<QLineEdit>(session->window(), "编辑框_数据加解密_密码"); }
    QComboBox& Algorithm() { return *FindControl<QComboBox>(session->window(), "组合框_数据加解密_算法"); }
    void Click(const char* button) {
        QTest::mouseClick(FindControl<SuperButton>(session->window(), button), Qt::LeftButton);
    }
    // Clicks a cipher button and waits for its result.
    bool Run(const char* button) {
        // The spy exists before the click, so a result signalled during the click itself is still
        // caught. The first argument of the first emission is the run's success, and false is
        // returned when no signal came.
        QSignalSpy finished(page, &EncryptionPage::runFinished);
        Click(button);
        EXPECT_TRUE(WaitForSignals(finished));
        return !finished.isEmpty() && finished.first().first().toBool();
    }
    // The latest message the scripted dialogs recorded, or an empty string when none was shown.
    QString LastMessage() { return dialogs.messages.empty() ? QString() : dialogs.messages.back().text; }

    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    EncryptionPage* page = nullptr;
};

TEST_F(EncryptionPageTest, StartsWithTheAlgorithmListAndRealPlaceholders) {
    ASSERT_EQ(Algorithm().count(), kDataCipherListSize);
    EXPECT_EQ(Algorithm().itemText(0), QStringLiteral("Blowfish"));
    EXPECT_EQ(Algorithm().itemText(13), QStringLiteral("E4A-RC4"));
    EXPECT_EQ(Algorithm().itemText(20), QStringLiteral("gost"));
    EXPECT_EQ(Algorithm().currentIndex(), 0);
    // The grey hints are placeholders, not texts that would be enciphered.
    EXPECT_EQ(Plain().toPlainText(), QString());
    EXPECT_EQ(Plain().placeholderText(), QStringLiteral("欲加密解密的原文"));
    EXPECT_EQ(Password().placeholderText(), QStringLiteral("加密解密的密码"));
    EXPECT_EQ(Result().placeholderText(), QStringLiteral("加密解密的文本"));
    EXPECT_EQ(Password().echoMode(), QLineEdit::Password);
}

TEST_F(EncryptionPageTest, EncryptSwapDecryptGivesTheTextBackAndAWrongPasswordIsSaidSo) {
    Plain().setPlainText(QStringLiteral("欲加密的原文\n第二行"));
    Password().setText(QStringLiteral("密码123"));
    Algorithm().setCurrentIndex(16);  // Rijndael_AES
    ASSERT_TRUE(Run("超级按钮_加密"));
    const QString sealed = Result().toPlainText();
    EXPECT_FALSE(sealed.isEmpty());
    EXPECT_FALSE(sealed.contains(QStringLiteral("原文")));

    // Swap exchanges the two boxes, so the cipher text becomes the input. Clearing the result
    // afterwards makes the decrypted text new, not what the swap left there.
    Click("超级按钮19");  // 交换
    EXPECT_EQ(Plain().toPlainText(), sealed);
    EXPECT_EQ(Result().toPlainText(), QStringLiteral("欲加密的原文\n第二行"));
    Result().clear();
    ASSERT_TRUE(Run("超级按钮_解密"));
    EXPECT_EQ(Result().toPlainText(), QStringLiteral("欲加密的原文\n第二行"));

    Password().setText(QStringLiteral("wrong"));
    // A failed decryption must leave the result box as it was and give its reason in a message.
    Result().setPlainText(QStringLiteral("kept"));
    EXPECT_FALSE(Run("超级按钮_解密"));
    EXPECT_EQ(LastMessage(), QStringLiteral("解密失败：密码错误或密文已被修改！"));
    EXPECT_EQ(Result().toPlainText(), QStringLiteral("kept"));
}

TEST_F(EncryptionPageTest, ARunShowsItsStatusRefusesASecondStartAndShowsItsResultOnce) {
    Plain().setPlainText(QStringLiteral("明文"));
    Password().setText(QStringLiteral("pw"));
    QSignalSpy finished(page, &EncryptionPage::runFinished);
    // Started directly, this returns true when a run begins. While it runs, the status shows it,
    // decryption is disabled and a second start returns false.
    ASSERT_TRUE(page->EncryptDataText());
    EXPECT_EQ(session->window().statusBar().partText(1), QStringLiteral("正在加密..."));
    EXPECT_FALSE(FindControl<SuperButton>(session->window(), "超级按钮_解密")->isEnabled());
    EXPECT_FALSE(page->DecryptDataText());
    ASSERT_TRUE(WaitForSignals(finished));
    // Waits a little past the first signal so that a second emission would be counted.
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(session->window().statusBar().partText(1), QStringLiteral("加密完毕！"));
    EXPECT_TRUE(FindControl<SuperButton>(session->window(), "超级按钮_解密")->isEnabled());
}

// The page's own conversions give what the shared ones give, and wipe what they were handed.
TEST(SecretBoxText, ConvertsLikeTheBoxConversionsAndWipesItsInput) {
    // Empty text, Chinese with line feeds, leading blank lines and a lone carriage return.
    for (const char* box : {"", "a", "中文\n第二行\n", "\n\nx", "a\rb"}) {
        const QString text = QString::fromUtf8(box);
        EXPECT_EQ(SecretTextFromBoxText(text), TextFromBoxText(text)) << box;
        // SecretBoxTextFromText empties the text it is given, so the expected box text is built
        // from a fresh conversion and `local` is checked to be empty afterwards.
        Text local = TextFromBoxText(text);
        EXPECT_EQ(SecretBoxTextFromText(local), BoxTextFromText(TextFromBoxText(text))) << box;
        EXPECT_TRUE(local.empty()) << box;
    }
}

// The page's two boxes wrap a cipher text of one line and edit as text boxes:
// their own menu, input methods, selection and undo.
TEST_F(EncryptionPageTest, BothBoxesWrapAndEditAsTextBoxes) {
    for (LargeTextEdit* box : {&Plain(), &Result()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(box->lineWrap());
        box->setPlainText(QString(5000, QLatin1Char('A')));
        EXPECT_GT(box->rowCount(), 10);
        box->setFocus();
        // Selecting 0 to 4999 leaves the last A. Committing an input-method character replaces the
        // selection, giving "密A", and one undo from the box's own menu restores all 5000
        // characters.
        box->setSelection(0, 4999);
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("密"));
        QApplication::sendEvent(box, &committed);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("密A"));
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        QAction* undo = menu->findChild<QAction*>(QStringLiteral("撤销"));
        ASSERT_NE(undo, nullptr);
        undo->trigger();
        EXPECT_EQ(box->toPlainText().size(), 5000);
    }
}

TEST_F(EncryptionPageTest, E4aRc4UsesTheHexTextCipher) {
    Plain().setPlainText(QStringLiteral("abc"));
    Password().setText(QStringLiteral("Key"));
    Algorithm().setCurrentIndex(kE4aRc4ListIndex);
    ASSERT_TRUE(Run("超级按钮_加密"));
    // The page's E4A-RC4 output is exactly what the shared hex cipher gives for the same text and
    // key.
    EXPECT_EQ(Result().toPlainText(), QString::fromStdString(Rc4EncryptToHex("abc", "Key")));
}

TEST_F(EncryptionPageTest, EmptyInputAndEmptyPasswordAreRefusedWithAMessage) {
    // Both boxes start empty, so each button must ask for its input before it checks the password,
    // which is still empty too.
    Click("超级按钮_加密");
    EXPECT_EQ(LastMessage(), QStringLiteral("请输入要加密的明文！"));
    Click("超级按钮_解密");
    EXPECT_EQ(LastMessage(), QStringLiteral("请输入要解密的密文！"));
    Plain().setPlainText(QStringLiteral("text"));
    for (const char* button : {"超级按钮_加密", "超级按钮_解密"}) {
        Click(button);
        EXPECT_EQ(LastMessage(), QStringLiteral("请输入加密解密的密码！")) << button;
    }
    // The two empty-input boxes have no title of their own and carry the
    // program's name; the password prompt is a hint like the program's others.
    ASSERT_EQ(dialogs.messages.size(), 4u);
    // A count of four shows that no other dialog was raised in between.
    for (std::size_t i = 0; i < dialogs.messages.size(); ++i) {
        const auto& message = dialogs.messages[i];
        EXPECT_EQ(message.title, i < 2 ? QStringLiteral("Tavrin编程助手") : QStringLiteral("温馨提示:"))
            << message.text.toStdString();
        EXPECT_EQ(message.icon, MessageIcon::Information) << message.text.toStdString();
    }
    // No refusal starts a run or writes a result.
    EXPECT_FALSE(page->isRunning());
    EXPECT_EQ(Result().toPlainText(), QString());
}

TEST_F(EncryptionPageTest, CopyPasteClearAndTheEye) {
    Result().setPlainText(QStringLiteral("结果"));
    // Button 20 copies the result box and reports this in part 1 of the status bar.
    Click("超级按钮20");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("结果"));
    EXPECT_EQ(session->window().statusBar().partText(1), QStringLiteral("已复制加密文本！"));

    QGuiApplication::clipboard()->setText(QStringLiteral("粘贴的文本"));
    // Button 21 pastes the clipboard into the input box.
    Click("超级按钮21");
    EXPECT_EQ(Plain().toPlainText(), QStringLiteral("粘贴的文本"));
    EXPECT_EQ(session->window().statusBar().partText(1), QStringLiteral("已粘贴待加密解密文本！"));

    Password().setText(QStringLiteral("pw"));
    // The eye is an action named 显示密码 on the password line, and each trigger toggles between shown
    // and hidden.
    QAction* eye = Password().findChild<QAction*>(QStringLiteral("显示密码"));
    ASSERT_NE(eye, nullptr);
    eye->trigger();
    EXPECT_EQ(Password().echoMode(), QLineEdit::Normal);
    eye->trigger();
    EXPECT_EQ(Password().echoMode(), QLineEdit::Password);

    // Button 47 clears the input, the password and the result together.
    Click("超级按钮47");
    EXPECT_EQ(Plain().toPlainText(), QString());
    EXPECT_EQ(Password().text(), QString());
    EXPECT_EQ(Result().toPlainText(), QString());
}

TEST_F(EncryptionPageTest, EachBoxHasItsTextColourWithAndWithoutTheFocus) {
    // Colours are compared as BgrFromColour returns them, read from the palette's text role.
    const auto colourOf = [](QWidget& box) { return BgrFromColour(box.palette().color(QPalette::Text)); };
    // Focus events are sent straight to the box, so the test needs no real focus change.
    const auto focus = [](QWidget& box, QEvent::Type type) {
        QFocusEvent event(type, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &event);
    };
    const struct {
        QWidget* box;
        std::int32_t focused;
        std::int32_t unfocused;
    } boxes[] = {
        {&Plain(), 0x000000, 0x606060}, {&Password(), 0x0000FF, 0x606060}, {&Result(), 0xFF0000, 0x000000}};
    // Each box must start in its unfocused colour, switch on FocusIn and return on FocusOut. The
    // result box alone is black without focus.
    for (const auto& [box, focused, unfocused] : boxes) {
        EXPECT_EQ(colourOf(*box), unfocused) << box->objectName().toStdString();
        focus(*box, QEvent::FocusIn);
        EXPECT_EQ(colourOf(*box), focused) << box->objectName().toStdString();
        focus(*box, QEvent::FocusOut);
        EXPECT_EQ(colourOf(*box), unfocused) << box->objectName().toStdString();
    }
}

}  // namespace
}  // namespace tvr
