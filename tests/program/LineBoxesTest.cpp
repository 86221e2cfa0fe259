// Every one-line box of the window, its dialogs and windows takes a long
// paste whole, or refuses a text beyond its length whole and names itself in
// the status bar; nothing is cut without a word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "WholeWindowFixture.h"
#include "app/RestoredSettings.h"
#include "app/SettingsRestore.h"
#include "services/AppSettings.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "widgets/LineBoxLimit.h"

namespace tvr {
namespace {

using testing_support::FindControl;

// One line of `size` characters with Chinese in it and at its end, so a cut
// or a lost tail shows.
QString OneLine(qsizetype size) {
    QString line(size - 2, QLatin1Char('a'));
    for (qsizetype i = 0; i < line.size(); i += 89) line[i] = QChar(0x4E2D);
    return line + QStringLiteral("尾巴");
}

// The form or window a box is on, and the box's name, for the trace.
std::string Where(const QLineEdit& box) {
    std::string where;
    for (const QWidget* w = &box; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
            where = w->objectName().toStdString() + (where.empty() ? "" : "/" + where);
    return where;
}

class LineBoxesTest : public WholeWindowFixture {
  protected:
    LineBoxesTest() {
        // The quick expression window is made when first asked for.
        emit FindControl<QLabel>(window(), "超级链接框7")->linkActivated(QString());
    }

    static std::vector<QLineEdit*> LineBoxes() {
        std::vector<QLineEdit*> boxes;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* box = qobject_cast<QLineEdit*>(widget)) boxes.push_back(box);
        return boxes;
    }

    static QLineEdit* Box(const char* within, const char* name) {
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == QString::fromUtf8(within))
                if (auto* box = FindControl<QLineEdit>(*widget, name)) return box;
        return nullptr;
    }
};

TEST_F(LineBoxesTest, EveryLineBoxTakesALongPasteWhole) {
    const std::vector<QLineEdit*> boxes = LineBoxes();
    ASSERT_GT(boxes.size(), 60u);
    const QString line = OneLine(100'000);
    QApplication::clipboard()->setText(line);
    for (QLineEdit* box : boxes) {
        SCOPED_TRACE(Where(*box));
        if (box->isReadOnly()) {
            // What the program shows there is not cut either.
            box->setText(line);
        } else {
            box->selectAll();
            box->paste();
        }
        EXPECT_EQ(box->text().size(), line.size());
        EXPECT_TRUE(box->text() == line);
        box->setText(QString());
    }
}

TEST_F(LineBoxesTest, ATooLongTextIsRefusedWholeAndTheStatusNamesTheBox) {
    const QString tooLong = OneLine(kLineBoxMaxLength + 1);
    QApplication::clipboard()->setText(tooLong);
    for (QLineEdit* box : LineBoxes()) {
        // A hidden box is never shown to the user; the program alone sets it.
        if (box->isReadOnly() || box->isHidden()) continue;
        SCOPED_TRACE(Where(*box));
        box->setText(QStringLiteral("kept"));
        window().statusBar().ShowMessage(QString());
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("kept"));
        const QString name = LineBoxName(*box);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_NE(name, box->objectName()) << "the box has no name the user sees";
        EXPECT_TRUE(QTest::qWaitFor([&] { return StatusText() == LineBoxRefusal(name); }, 2000))
            << StatusText().toStdString();
    }
}

TEST_F(LineBoxesTest, BoxesAreNamedAsTheUserSeesThemWhicheverWayTheTextComes) {
    struct Row {
        const char* within;
        const char* box;
        const char* name;
    };
    const Row rows[] = {
        {"TextBetweenPage", "编辑框16", "前关键词"},
        {"TextBetweenPage", "编辑框17", "后关键词"},
        {"TextBetweenPage", "编辑框18", "为取出的文本加上前戳"},
        {"TextBetweenPage", "编辑框19", "为取出的文本加上后戳"},
        {"TextSplitPage", "编辑框23", "用作分割的文本(\\n=换行符)"},
        {"WebRequestPage", "编辑框_网址", "网址"},
        {"WebRequestPage", "编辑框1", "返回文本里有"},
        {"RegexSubjectPage", "被寻找文本", "关键字"},
        {"QuickExpressionWindow", "编辑框1", "表达式一"},
        {"EncryptionPage", "编辑框_数据加解密_密码", "加密解密的密码"},
    };
    const QString tooLong = OneLine(kLineBoxMaxLength + 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.within) + " " + row.box);
        QLineEdit* box = Box(row.within, row.box);
        ASSERT_TRUE(box);
        const QString refusal = LineBoxRefusal(QString::fromUtf8(row.name));
        box->setText(QStringLiteral("kept"));
        box->setCursorPosition(2);
        // Through the menu's paste, typed at the end of a full box, and dropped.
        QApplication::clipboard()->setText(tooLong);
        window().statusBar().ShowMessage(QString());
        box->paste();
        EXPECT_EQ(box->text(), QStringLiteral("kept"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return StatusText() == refusal; }, 2000))
            << StatusText().toStdString();

        const QString full = OneLine(kLineBoxMaxLength);
        QApplication::clipboard()->setText(full);
        box->clear();
        box->paste();
        ASSERT_EQ(box->text().size(), full.size());
        window().statusBar().ShowMessage(QString());
        QTest::keyClick(box, Qt::Key_X);
        EXPECT_EQ(box->text().size(), full.size());
        EXPECT_TRUE(QTest::qWaitFor([&] { return StatusText() == refusal; }, 2000));
        // Taking text away from a full box is no growth.
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text().size(), full.size() - 1);
        box->clear();
    }
}

// A value longer than the toolkit's default length, saved by an earlier run,
// comes back whole; so does one the program sets of more than the limit.
TEST_F(LineBoxesTest, ALongSavedValueComesBackWhole) {
    const AppSettings settings{IniFile(paths.settingsFile())};
    const std::string ascii(100'000, 'x');
    ASSERT_TRUE(settings.Write(SettingKey::PostAddress, ascii + L("中文")));
    session->settingsRestore().Apply(ReadRestoredSettings(settings, paths.dataFolder()));
    QLineEdit* address = Box("WebRequestPage", "编辑框_网址");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->text(), QString::fromLatin1(ascii) + QStringLiteral("中文"));

    const QString longer = OneLine(kLineBoxMaxLength + 10);
    address->setText(longer);
    EXPECT_EQ(address->text(), longer);
}

}  // namespace
}  // namespace tvr
