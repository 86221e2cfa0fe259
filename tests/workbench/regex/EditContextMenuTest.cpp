// The shared edit menu 正则菜单 on the subject page's boxes and on two reply
// boxes attached the way the request tester attaches its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <filesystem>

#include "platform/Dialogs.h"
#include "services/AtomicFile.h"
#include "support/LocalText.h"
#include "widgets/LargeTextEdit.h"
#include "workbench/WorkbenchPageFixture.h"

namespace tvr {
namespace {

// The fixture reuses the workbench page fixture's window, edit menu, status bar and folders. It
// adds two reply boxes, a QTextEdit and a LargeTextEdit, attached to the shared menu as ReplyFind
// and Reply. The tests rely on EditMenuBox values 0 to 3 being SubjectFind, Subject, ReplyFind and
// Reply, matching contextEditorIndex.
class EditContextMenuTest : public testing::Test, protected WorkbenchPageFixture {
  protected:
    EditContextMenuTest() {
        // The request tester's boxes, of their kinds.
        replyFind = new QTextEdit(&window());
        reply = new LargeTextEdit(&window());
        editMenu->Attach(*replyFind, EditMenuBox::ReplyFind);
        editMenu->Attach(*reply, EditMenuBox::Reply);
    }

    LargeTextEdit& Subject() { return Control<LargeTextEdit>("编辑框_源文本"); }
    QLineEdit& SubjectFind() { return Control<QLineEdit>("被寻找文本"); }
    QAction& Item(const char* caption) {
        // Menu items are looked up by object name, which must equal the Chinese caption passed in.
        QAction* item = editMenu->menu().findChild<QAction*>(QString::fromUtf8(caption));
        if (!item) throw std::runtime_error(std::string("no item ") + caption);
        return *item;
    }
    // Opens the menu on the box as a right click does and picks the item,
    // which must be there to pick.
    void Choose(EditMenuBox box, const char* caption) {
        // PrepareFor sets each item's visibility and enabled state as a right click would, before
        // the item is checked.
        editMenu->PrepareFor(box);
        QAction& item = Item(caption);
        // ASSERT inside a void helper ends the test here rather than triggering a hidden or
        // disabled item.
        ASSERT_TRUE(item.isVisible() && item.isEnabled()) << caption;
        item.trigger();
    }
    std::filesystem::path ProgramFolder() { return folder.path() / "tavrin"; }

    QTextEdit* replyFind = nullptr;
    LargeTextEdit* reply = nullptr;
};

// Puts `text` in the box so that it either has something to undo or not,
// and selects all of it or nothing.
void Fill(QWidget& box, const QString& text, bool undoable, bool selected) {
    if (auto* rich = qobject_cast<QTextEdit*>(&box)) {
        // setText and setPlainText leave the box with nothing to undo in these tests; for an
        // undoable box the text is inserted afterwards, which adds one undo step.
        rich->setPlainText(undoable ? QString() : text);
        if (undoable) rich->insertPlainText(text);
        if (selected)
            rich->selectAll();
        else
            rich->moveCursor(QTextCursor::End);
    } else if (auto* large = qobject_cast<LargeTextEdit*>(&box)) {
        large->setPlainText(undoable ? QString() : text);
        if (undoable) large->insertPlainText(text);
        if (selected)
            large->selectAll();
        else
            large->setCursorPosition(large->toPlainText().size());
    } else if (auto* line = qobject_cast<QLineEdit*>(&box)) {
        line->setText(undoable ? QString() : text);
        if (undoable) line->insert(text);
        if (selected)
            line->selectAll();
        else
            line->deselect();
    }
}

TEST_F(EditContextMenuTest, ItemsShowAndEnableByBoxSelectionClipboardAndUndo) {
    QWidget* boxes[] = {&SubjectFind(), &Subject(), replyFind, reply};
    // 4 boxes × 2 × 2 × 2 gives 32 states, each checked on its own fresh fill.
    for (int index = 0; index < 4; ++index) {
        for (const bool selected : {false, true}) {
            for (const bool clipboardText : {false, true}) {
                for (const bool undoable : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "box " << index << " selected " << selected << " clipboard "
                                 << clipboardText << " undo " << undoable);
                    if (clipboardText)
                        QGuiApplication::clipboard()->setText(QStringLiteral("粘贴物"));
                    else
                        QGuiApplication::clipboard()->clear();
                    Fill(*boxes[index], QStringLiteral("abc"), undoable, selected);
                    // The loop index is cast straight to EditMenuBox, which depends on the box
                    // order shown in the array above.
                    editMenu->PrepareFor(static_cast<EditMenuBox>(index));

                    EXPECT_EQ(editMenu->contextEditorIndex(), index);
                    // Only the two LargeTextEdit boxes, indexes 1 and 3, offer viewing in the
                    // desktop editor.
                    const bool viewer = index == 1 || index == 3;
                    EXPECT_EQ(Item("记事本查看").isVisible(), viewer);
                    EXPECT_EQ(Item("删全部空格").isVisible(), index == 1);
                    EXPECT_EQ(Item("粘贴").isEnabled(), clipboardText);
                    EXPECT_EQ(Item("撤销").isEnabled(), undoable);
                    EXPECT_EQ(Item("剪切").isEnabled(), selected);
                    EXPECT_EQ(Item("删除").isEnabled(), selected);
                    // 清空 is enabled only when nothing is selected; 复制 is enabled in every state
                    // because it can copy the whole text.
                    EXPECT_EQ(Item("清空").isEnabled(), !selected);
                    EXPECT_TRUE(Item("复制").isEnabled());
                    if (viewer) {
                        EXPECT_EQ(Item("记事本查看").isEnabled(), !selected);
                    }
                    if (index == 1) {
                        EXPECT_EQ(Item("删全部空格").isEnabled(), !selected);
                    }
                }
            }
        }
    }
}

TEST_F(EditContextMenuTest, RightClickOpensTheMenuInPlaceOfTheStandardOne) {
    Subject().setPlainText(QStringLiteral("abc"));
    // For LargeTextEdit the context event goes to its viewport; for the line box it goes to the
    // widget itself.
    QWidget* viewport = Subject().viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(viewport, &event);
    EXPECT_TRUE(editMenu->menu().isVisible());
    EXPECT_EQ(editMenu->contextEditorIndex(), 1);
    // The menu is closed so the next right click starts from a closed menu.
    editMenu->menu().close();

    QContextMenuEvent lineEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                SubjectFind().mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&SubjectFind(), &lineEvent);
    EXPECT_TRUE(editMenu->menu().isVisible());
    EXPECT_EQ(editMenu->contextEditorIndex(), 0);
    EXPECT_FALSE(Item("记事本查看").isVisible());
    editMenu->menu().close();
}

TEST_F(EditContextMenuTest, CommandsActOnTheBoxTheMenuWasOpenedOn) {
    Fill(Subject(), QStringLiteral("第一 second"), true, false);
    // Selects the first two characters, 第一.
    Subject().setSelection(0, 2);

    Choose(EditMenuBox::Subject, "复制");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("第一"));
    // The status message names the copied text.
    EXPECT_EQ(Status(), QStringLiteral("已复制-第一"));

    Choose(EditMenuBox::Subject, "剪切");
    EXPECT_EQ(Subject().toPlainText(), QStringLiteral(" second"));
    EXPECT_EQ(Status(), QStringLiteral("已剪切文本！"));

    // The undo step comes from the cut, so the whole original text returns.
    Choose(EditMenuBox::Subject, "撤销");
    EXPECT_EQ(Subject().toPlainText(), QStringLiteral("第一 second"));
    EXPECT_EQ(Status(), QStringLiteral("已撤销文本！"));

    // The cursor is moved to the end so the pasted "!" lands after "second".
    Subject().setCursorPosition(Subject().toPlainText().size());
    QGuiApplication::clipboard()->setText(QStringLiteral("!"));
    Choose(EditMenuBox::Subject, "粘贴");
    EXPECT_EQ(Subject().toPlainText(), QStringLiteral("第一 second!"));
    EXPECT_EQ(Status(), QStringLiteral("已粘贴！"));

    // Nothing selected: 复制 copies the whole text.
    Choose(EditMenuBox::Subject, "复制");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("第一 second!"));
    EXPECT_EQ(Status(), QStringLiteral("已复制-全部待匹配文本！"));

    Subject().selectAll();
    Choose(EditMenuBox::Subject, "删除");
    EXPECT_EQ(Subject().toPlainText(), QString());
    EXPECT_EQ(Status(), QStringLiteral("已删除选中文本！"));

    // A line box without a selection loses nothing to the delete command.
    SubjectFind().setText(QStringLiteral("key"));
    SubjectFind().setCursorPosition(0);
    // The slot is called directly because 删除 is disabled without a selection, and Choose would
    // stop on a disabled item.
    editMenu->PrepareFor(EditMenuBox::SubjectFind);
    editMenu->OnEditMenuDelete();
    EXPECT_EQ(SubjectFind().text(), QStringLiteral("key"));
    EXPECT_EQ(Status(), QStringLiteral("已删除选中文本！"));
    Choose(EditMenuBox::SubjectFind, "复制");
    EXPECT_EQ(Status(), QStringLiteral("已复制-全部关键字文本！"));
    Subject().setPlainText(QStringLiteral("kept"));
    // Clear empties only the box the menu was prepared for; the subject text stays.
    Choose(EditMenuBox::SubjectFind, "清空");
    EXPECT_EQ(SubjectFind().text(), QString());
    EXPECT_EQ(Subject().toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(Status(), QStringLiteral("已清空！"));

    reply->setPlainText(QStringLiteral("r"));
    Choose(EditMenuBox::Reply, "复制");
    // Each box has its own copy message; for Reply it names the returned text.
    EXPECT_EQ(Status(), QStringLiteral("已复制-全部返回文本！"));

    // An index outside 0..3 touches no box but still says what it did.
    editMenu->setContextEditorIndex(7);
    editMenu->OnEditMenuClear();
    EXPECT_EQ(reply->toPlainText(), QStringLiteral("r"));
    EXPECT_EQ(Status(), QStringLiteral("已清空！"));
}

TEST_F(EditContextMenuTest, RemoveSpacesAlwaysCleansTheSubjectAndCanBeUndone) {
    Subject().setPlainText(QStringLiteral("a b\u3000c\n d "));
    SubjectFind().setText(QStringLiteral("k e y"));
    editMenu->PrepareFor(EditMenuBox::SubjectFind);
    // Space removal always acts on the subject box, even when the menu was prepared for the find
    // line.
    editMenu->OnEditMenuRemoveSpaces();
    EXPECT_EQ(Subject().toPlainText(), QStringLiteral("abc\nd"));
    EXPECT_EQ(SubjectFind().text(), QStringLiteral("k e y"));
    EXPECT_EQ(Status(), QStringLiteral("已删除源文本全部空格。"));
    // A single undo restores the whole text, so the removal is one undo step.
    Subject().undo();
    EXPECT_EQ(Subject().toPlainText(), QStringLiteral("a b\u3000c\n d "));
}

TEST_F(EditContextMenuTest, ViewInNotepadWritesAUtf8FileAndOpensIt) {
    const std::filesystem::path subjectFile =
        ProgramFolder() / PathFromQString(QStringLiteral("正则-待匹配文本.txt"));
    const std::filesystem::path replyFile =
        ProgramFolder() / PathFromQString(QStringLiteral("post或gte-返回文本.txt"));
    // A longer older file is written first, so the exact match below shows the file is replaced
    // whole, not overwritten in place.
    ASSERT_TRUE(WriteFileAtomically(subjectFile, std::string_view("an older, longer text")));

    // The desktop's editor reads UTF-8; no byte-order mark.
    Subject().setPlainText(QStringLiteral("中文\n第二行"));
    Choose(EditMenuBox::Subject, "记事本查看");
    // Line breaks are written as "\r\n" in the subject file.
    EXPECT_EQ(ReadWholeFile(subjectFile), "中文\r\n第二行");

    reply->setPlainText(QStringLiteral("返回 \U0001F600"));
    Choose(EditMenuBox::Reply, "记事本查看");
    // The emoji is written as its four UTF-8 bytes, with no byte-order mark in front.
    EXPECT_EQ(ReadWholeFile(replyFile), "返回 \xF0\x9F\x98\x80");
    ASSERT_EQ(desktop.openedPaths.size(), 2u);
    // Files are opened in the order they were written, each at the path just written.
    EXPECT_EQ(desktop.openedPaths[0], subjectFile);
    EXPECT_EQ(desktop.openedPaths[1], replyFile);
}

TEST_F(EditContextMenuTest, ViewInNotepadOpensNothingWhenTheFileCannotBeWritten) {
    // A folder in the file's place cannot be replaced by the file.
    const std::filesystem::path subjectFile =
        ProgramFolder() / PathFromQString(QStringLiteral("正则-待匹配文本.txt"));
    // The subdirectory keeps the folder non-empty, so the file cannot take its place.
    std::filesystem::create_directories(subjectFile / "inside");
    Subject().setPlainText(QStringLiteral("text"));
    Choose(EditMenuBox::Subject, "记事本查看");
    EXPECT_TRUE(desktop.openedPaths.empty());
    // Only the start of the status is checked; the failure text may carry more after it.
    EXPECT_TRUE(Status().startsWith(QStringLiteral("文件写入失败")));
}

}  // namespace
}  // namespace tvr
