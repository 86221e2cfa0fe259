// The real question boxes, answered by pressing their buttons.
#include <gtest/gtest.h>

#include <QApplication>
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
                box->button(QMessageBox::Cancel) != nullptr};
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

}  // namespace
}  // namespace tvr
