// The real question boxes, answered by pressing their buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/Dialogs.h"

namespace tvr {
namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    bool hasOk = false;
    bool hasCancel = false;
    int width = 0;
};

// Presses `button` on the box that is about to open, noting what it showed.
void AnswerNextBox(QMessageBox::StandardButton button, SeenBox& seen) {
    QTimer::singleShot(0, [button, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(),
                box->text(),
                box->icon(),
                box->textFormat(),
                box->button(QMessageBox::Ok) != nullptr,
                box->button(QMessageBox::Cancel) != nullptr,
                box->width()};
        box->button(button)->click();
    });
}

TEST(SystemDialogs, OkCancelQuestionTellsWhichButtonWasPressed) {
    SystemDialogs dialogs;
    for (const auto& [button, answer] :
         {std::pair{QMessageBox::Ok, true}, std::pair{QMessageBox::Cancel, false}}) {
        SeenBox seen;
        AnswerNextBox(button, seen);
        EXPECT_EQ(
            dialogs.AskOkCancel(nullptr, QStringLiteral("温馨提示:"), QStringLiteral("<b>是否</b>\n继续")),
            answer);
        EXPECT_EQ(seen.title, QStringLiteral("温馨提示:"));
        EXPECT_EQ(seen.text, QStringLiteral("<b>是否</b>\n继续"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_TRUE(seen.hasOk && seen.hasCancel);
    }
}

// A box asked for without a title of its own carries the program's name,
// never an empty title bar; a given title is kept.
TEST(SystemDialogs, ABoxWithoutATitleCarriesTheProgramsName) {
    SystemDialogs dialogs;
    for (const QString& title : {QString(), QStringLiteral("系统提示:")}) {
        SeenBox seen;
        AnswerNextBox(QMessageBox::Ok, seen);
        dialogs.ShowMessage(nullptr, title, QStringLiteral("请输入加密解密的密码！"),
                            MessageIcon::Information);
        EXPECT_EQ(seen.title, title.isEmpty() ? QStringLiteral("Tavrin编程助手") : title);
    }
    QString inputTitle;
    QTimer::singleShot(0, [&inputTitle] {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        inputTitle = input->windowTitle();
        input->reject();
    });
    EXPECT_EQ(dialogs.AskText(nullptr, QString(), QStringLiteral("请输入"), QString()), std::nullopt);
    EXPECT_EQ(inputTitle, QStringLiteral("Tavrin编程助手"));
}

// A short text must not shrink the box below its title (with room for the
// title bar's buttons), and an input box is wide enough for a web address.
TEST(SystemDialogs, BoxesAreWideEnoughForTheirTitleAndAnAddress) {
    SystemDialogs dialogs;
    SeenBox seen;
    AnswerNextBox(QMessageBox::Ok, seen);
    dialogs.ShowMessage(nullptr, QStringLiteral("有新版本需要更新:"), QStringLiteral("好"),
                        MessageIcon::Information);
    EXPECT_GE(seen.width, QFontMetrics(QApplication::font()).horizontalAdvance(seen.title) + 100);

    int inputWidth = 0;
    QTimer::singleShot(0, [&inputWidth] {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        inputWidth = input->width();
        input->findChild<QLineEdit*>()->setText(QStringLiteral("http://example.com/a"));
        input->accept();
    });
    EXPECT_EQ(dialogs.AskText(nullptr, QStringLiteral("网络url"), QStringLiteral("请输入网址"), QString()),
              QStringLiteral("http://example.com/a"));
    EXPECT_GE(inputWidth, 480);
}

// The input box takes a long paste whole, and refuses one beyond its length
// whole, saying so in its prompt.
TEST(SystemDialogs, InputBoxTakesALongPasteWholeOrRefusesIt) {
    SystemDialogs dialogs;
    const QString longLine = QString(100'000, QLatin1Char('a')) + QStringLiteral("尾巴");
    const QString tooLong(1 << 18 | 1, QLatin1Char('b'));
    QString promptAfterRefusal;
    QTimer::singleShot(0, [&] {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(input, nullptr);
        auto* box = input->findChild<QLineEdit*>();
        QApplication::clipboard()->setText(tooLong);
        box->paste();
        promptAfterRefusal = input->labelText();
        QApplication::clipboard()->setText(longLine);
        box->selectAll();
        box->paste();
        input->accept();
    });
    EXPECT_EQ(dialogs.AskText(nullptr, QStringLiteral("修改键值"), QStringLiteral("请输入新的【键值】！"),
                              QStringLiteral("old")),
              longLine);
    EXPECT_TRUE(promptAfterRefusal.startsWith(QStringLiteral("请输入新的【键值】！\n")));
    EXPECT_TRUE(promptAfterRefusal.contains(QStringLiteral("太长"))) << promptAfterRefusal.toStdString();
}

}  // namespace
}  // namespace tvr
