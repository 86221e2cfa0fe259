// Every box of the window that may be given a text of megabytes is a large
// text box, and keeps what a text box does for the user: typing, input
// methods, selection, undo, its context menu and its restored value.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <optional>
#include <set>
#include <string>

#include "WholeWindowFixture.h"
#include "app/RestoredSettings.h"
#include "app/SettingsRestore.h"
#include "services/AppSettings.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "widgets/LargeTextEdit.h"

namespace tvr {
namespace {

using testing_support::FindControl;

// Which menu a right click opens: the box's own, or the window's edit menu
// with its extra commands.
enum class BoxMenu { Own, Edit };

struct LargeBox {
    const char* within;  // the page form or window the box is on (names repeat across them)
    const char* name;
    bool wrap;
    bool readOnly;
    bool tabChangesFocus;
    BoxMenu menu;
    std::optional<SettingKey> restoredFrom;
};

const LargeBox kLargeBoxes[] = {
    // The regex tester and its tools.
    {"RegexSubjectPage", "编辑框_源文本", false, false, false, BoxMenu::Edit, std::nullopt},
    {"RegexExpressionPage", "编辑框_表达式", true, false, true, BoxMenu::Own, SettingKey::Expression},
    {"MainWindow", "编辑框11",  // moved onto the greedy command tabs
     true, false, false, BoxMenu::Own, std::nullopt},
    {"RegexSyntaxPage", "超级编辑框3", true, false, false, BoxMenu::Own, std::nullopt},
    {"AuxiliaryDialog", "编辑框_表达式", true, false, false, BoxMenu::Own, std::nullopt},
    {"AuxiliaryDialog", "编辑框_备注", true, false, false, BoxMenu::Own, std::nullopt},
    {"RegexFromSampleWindow", "编辑框1", true, false, false, BoxMenu::Own, std::nullopt},
    {"RegexFromSampleWindow", "编辑框2", true, false, false, BoxMenu::Own, std::nullopt},
    {"CodeViewWindow", "超级编辑框1", false, false, true, BoxMenu::Own, std::nullopt},
    {"TextSplitPage", "编辑框22", true, false, false, BoxMenu::Own, std::nullopt},
    // The request tester: what is sent, the find box and the reply.
    {"WebRequestPage", "编辑框_提交数据", true, false, true, BoxMenu::Own, SettingKey::PostBody},
    {"WebRequestPage", "编辑框_协议头", true, false, true, BoxMenu::Own, SettingKey::PostHeaders},
    {"WebRequestPage", "编辑框_cookies", true, false, true, BoxMenu::Own, SettingKey::Cookies},
    {"WebRequestPage", "被寻找文本1", false, false, true, BoxMenu::Edit, std::nullopt},
    {"WebReplyTextPage", "编辑框_返回文本", true, false, true, BoxMenu::Edit, std::nullopt},
    {"WebReplyHeadersPage", "编辑框_返回协议", true, false, true, BoxMenu::Own, std::nullopt},
    {"WebReplyCookiesPage", "编辑框_返回cookies", true, false, true, BoxMenu::Own, std::nullopt},
    // Encoding, encryption, JSON.
    {"EncodingPage", "编辑框5", true, false, false, BoxMenu::Own, std::nullopt},
    {"EncodingPage", "编辑框6", true, false, false, BoxMenu::Own, std::nullopt},
    {"EncryptionPage", "编辑框_数据加解密_明文", true, false, false, BoxMenu::Own, std::nullopt},
    {"EncryptionPage", "编辑框_数据加解密_解密", true, false, false, BoxMenu::Own, std::nullopt},
    {"JsonParsePage", "编辑框12", false, false, false, BoxMenu::Own, std::nullopt},
    {"JsonParsePage", "编辑框14", false, false, false, BoxMenu::Own, std::nullopt},
    {"JsonArrayForm", "编辑框4", true, false, true, BoxMenu::Own, std::nullopt},
    // The about page's version page, from the web.
    {"AboutPage", "编辑框8", true, true, false, BoxMenu::Own, std::nullopt},
    // The feedback form.
    {"FeedbackForm", "编辑框_留言内容", true, false, false, BoxMenu::Own, std::nullopt},
};

class LargeBoxesTest : public WholeWindowFixture {
  protected:
    LargeBoxesTest() {
        // The sample window is made when first asked for.
        FindControl<QToolBar>(window(), "工具条2")->actions().at(0)->trigger();
    }

    static LargeTextEdit* Box(const LargeBox& row) {
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == QString::fromUtf8(row.within))
                if (auto* box = FindControl<LargeTextEdit>(*widget, row.name)) return box;
        return nullptr;
    }
    // Runs `check` on every box of the table (only the editable ones if asked).
    template <typename Check>
    void ForEachBox(Check check, bool editableOnly = false) {
        for (const LargeBox& row : kLargeBoxes) {
            if (editableOnly && row.readOnly) continue;
            SCOPED_TRACE(std::string(row.within) + " " + row.name);
            if (LargeTextEdit* box = Box(row)) {
                // The feedback form takes no text without online content (as
                // here); the box itself is tried as it works with it.
                box->setEnabled(true);
                check(row, *box);
            } else
                ADD_FAILURE() << "not a large text box";
        }
    }
};

// One line of `size` characters ending in a Chinese word, so a cut, a lost
// tail or a wrong find shows.
QString OneLine(qsizetype size) {
    QString line(size - 2, QLatin1Char('a'));
    for (qsizetype i = 0; i < line.size(); i += 97) line[i] = QLatin1Char(' ');
    return line + QStringLiteral("尾巴");
}

TEST_F(LargeBoxesTest, EveryBoxIsALargeBoxWithItsOwnSettings) {
    ForEachBox([](const LargeBox& row, LargeTextEdit& box) {
        EXPECT_EQ(box.lineWrap(), row.wrap);
        EXPECT_EQ(box.isReadOnly(), row.readOnly);
        EXPECT_EQ(box.tabChangesFocus(), row.tabChangesFocus);
    });
}

TEST_F(LargeBoxesTest, AOneLineTextOfMegabytesIsKeptWholeAndFound) {
    const QString line = OneLine(4 << 20);
    ForEachBox([&line](const LargeBox& row, LargeTextEdit& box) {
        box.setPlainText(line);
        EXPECT_EQ(box.toPlainText(), line);
        EXPECT_EQ(box.lineCount(), 1);
        const qsizetype tail = box.find(QStringLiteral("尾巴"), 0);
        EXPECT_EQ(tail, line.size() - 2);
        box.setSelection(tail, line.size());
        EXPECT_EQ(box.selectedText(), QStringLiteral("尾巴"));
        if (row.wrap && box.viewport()->width() > 50) {
            EXPECT_TRUE(QTest::qWaitFor([&box] { return box.rowCount() > 100; }, 30000));
        } else if (!row.wrap) {
            EXPECT_EQ(box.rowCount(), 1);
        }
        box.clear();
    });
}

TEST_F(LargeBoxesTest, TypingInputMethodSelectionAndUndoWork) {
    ForEachBox(
        [](const LargeBox&, LargeTextEdit& box) {
            box.setPlainText(QStringLiteral("起"));
            box.setCursorPosition(1);
            QTest::keyClicks(&box, QStringLiteral("ab"));
            QInputMethodEvent composing(QStringLiteral("zhong"), {});
            QApplication::sendEvent(&box, &composing);
            QInputMethodEvent committed;
            committed.setCommitString(QStringLiteral("中文"));
            QApplication::sendEvent(&box, &committed);
            EXPECT_EQ(box.toPlainText(), QStringLiteral("起ab中文"));

            QTest::keyClick(&box, Qt::Key_Home, Qt::ShiftModifier);
            EXPECT_EQ(box.selectedText(), QStringLiteral("起ab中文"));
            QTest::keyClick(&box, Qt::Key_Backspace);
            EXPECT_EQ(box.toPlainText(), QString());

            for (int step = 0; step < 20 && box.isUndoAvailable(); ++step)
                QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(box.toPlainText(), QStringLiteral("起"));
            for (int step = 0; step < 20 && box.isRedoAvailable(); ++step) box.redo();
            EXPECT_EQ(box.toPlainText(), QString());
        },
        true);
}

TEST_F(LargeBoxesTest, RightClickOpensTheBoxsMenuWithItsCommands) {
    QGuiApplication::clipboard()->setText(QStringLiteral("粘贴物"));
    ForEachBox([](const LargeBox& row, LargeTextEdit& box) {
        box.setPlainText(QStringLiteral("abc"));
        box.selectAll();
        QWidget* viewport = box.viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            return;
        }

        std::set<QString> enabled;
        for (QAction* item : menu->actions())
            if (item->isVisible() && item->isEnabled()) enabled.insert(item->objectName());
        // The edit menu's own command, which a box's own menu does not have.
        EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("清空")) != nullptr, row.menu == BoxMenu::Edit);
        menu->close();  // a box's own menu is gone after this
        EXPECT_TRUE(enabled.count(QStringLiteral("复制")));
        EXPECT_TRUE(enabled.count(QStringLiteral("全选")) || row.menu == BoxMenu::Edit);
        EXPECT_EQ(enabled.count(QStringLiteral("剪切")) == 1, !row.readOnly);
        EXPECT_EQ(enabled.count(QStringLiteral("粘贴")) == 1, !row.readOnly);
        box.clear();
    });
}

// A value of a megabyte on one line, saved by an earlier run, comes back
// whole into its box.
TEST_F(LargeBoxesTest, ARestoredOneLineValueOfAMegabyteComesBackWhole) {
    const AppSettings settings{IniFile(paths.settingsFile())};
    const std::string ascii(1 << 20, 'x');
    ForEachBox([&](const LargeBox& row, LargeTextEdit& box) {
        if (!row.restoredFrom) return;
        ASSERT_TRUE(settings.Write(*row.restoredFrom, ascii + L("中文")));
        session->settingsRestore().Apply(ReadRestoredSettings(settings, paths.dataFolder()));
        const QString expected = QString::fromLatin1(ascii) + QStringLiteral("中文");
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.toPlainText() == expected; }, 30000))
            << box.toPlainText().size();
    });
}

}  // namespace
}  // namespace tvr
