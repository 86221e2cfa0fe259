/*
 * Gives text boxes one shared right-click menu of edit commands. Each attached box is stored in a
 * slot named by EditMenuBox, and its right-click runs PrepareFor, which records that slot in
 * contextEditorIndex_, shows or hides the slot's own items and enables the others from the box's
 * selection, undo state and clipboard. The commands then act on that box through EditBox, which
 * wraps whichever of the three widget kinds it holds. Removing spaces always acts on the subject
 * box, and viewing in the text editor acts on the subject or reply box, writing its text to a file
 * in the program folder first.
 */
#include "workbench/regex/EditContextMenu.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextEdit>

#include "app/PageHost.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "services/AppPaths.h"
#include "services/AtomicFile.h"
#include "ui_RegexSubjectPage.h"
#include "widgets/Clipboard.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"
#include "workbench/regex/RegexSubjectForm.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;

// Pasting is offered only when the clipboard holds text; with no clipboard or no data the answer
// is false.
bool ClipboardOffersText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

// The text boxes behind one set of edit operations.
struct EditBox {
    QTextEdit* rich = nullptr;
    QLineEdit* line = nullptr;
    LargeTextEdit* large = nullptr;

    // Each cast yields null for a widget of another kind, and a null box leaves all three null, so
    // exists() is false.
    explicit EditBox(QWidget* box)
        : rich(qobject_cast<QTextEdit*>(box)),
          line(qobject_cast<QLineEdit*>(box)),
          large(qobject_cast<LargeTextEdit*>(box)) {}

    bool exists() const { return rich || line || large; }
    QString selectedText() const {
        if (rich) return rich->textCursor().selectedText();
        if (large) return large->selectedText();
        return line ? line->selectedText() : QString();
    }
    QString wholeText() const {
        if (rich) return rich->toPlainText();
        if (large) return large->toPlainText();
        return line ? line->text() : QString();
    }
    bool canUndo() const {
        if (rich) return rich->document()->isUndoAvailable();
        if (large) return large->isUndoAvailable() && !large->isReadOnly();
        return line && line->isUndoAvailable();
    }
    bool canPaste() const {
        if (rich) return rich->canPaste();
        if (large) return !large->isReadOnly() && ClipboardOffersText();
        return line && !line->isReadOnly() && ClipboardOffersText();
    }
    // Each command runs on every non-null pointer, so it reaches the one widget kind the box is.
    void undo() {
        if (rich) rich->undo();
        if (line) line->undo();
        if (large) large->undo();
    }
    void cut() {
        if (rich) rich->cut();
        if (line) line->cut();
        if (large) large->cut();
    }
    void paste() {
        if (rich) rich->paste();
        if (line) line->paste();
        if (large) large->paste();
    }
    void deleteSelection() {
        if (rich && !rich->isReadOnly()) {
            QTextCursor cursor = rich->textCursor();
            cursor.removeSelectedText();
            rich->setTextCursor(cursor);
        }
        // A line box's del() would take the next character when nothing is selected.
        if (line && !line->isReadOnly() && line->hasSelectedText()) line->del();
        // Inserting an empty text over the selection deletes it as one edit.
        if (large && !large->isReadOnly() && large->hasSelectedText()) large->insertPlainText(QString());
    }
    void clear() {
        if (rich) rich->clear();
        if (line) line->clear();
        if (large) large->clear();
    }
    // Replaces the whole text as one edit, so that 撤销 brings the old one back.
    void replaceAll(const QString& text) {
        if (rich) {
            // Selecting the whole document and inserting over it keeps the change in the box's
            // undo history, unlike setting the text.
            QTextCursor cursor(rich->document());
            cursor.select(QTextCursor::Document);
            cursor.insertText(text);
        }
        if (large) {
            large->selectAll();
            large->insertPlainText(text);
        }
    }
};

const QString& SubjectViewerFileName() {
    static const QString name = QStringLiteral("正则-待匹配文本.txt");
    return name;
}

const QString& ReplyViewerFileName() {
    static const QString name = QStringLiteral("post或gte-返回文本.txt");
    return name;
}

bool IsSpace(QChar c) { return c == QChar(u' ') || c == QChar(u'\u3000'); }

}  // namespace

EditContextMenu& EditContextMenu::Install(PageHost& host, RegexSubjectForm& subject) {
    EditContextMenu& menu = host.Keep(std::make_unique<EditContextMenu>(
        host.window(), host.statusBar(), host.desktop(), host.paths().programFolder()));
    menu.Attach(*subject.ui().被寻找文本, EditMenuBox::SubjectFind);
    menu.Attach(*subject.ui().编辑框_源文本, EditMenuBox::Subject);
    return menu;
}

EditContextMenu::EditContextMenu(QWidget& owner, StatusBar& statusBar, Desktop& desktop,
                                 std::filesystem::path programFolder)
    : statusBar_(statusBar), desktop_(desktop), programFolder_(std::move(programFolder)) {
    menu_ = new QMenu(QStringLiteral("正则菜单"), &owner);
    menu_->setObjectName(QStringLiteral("正则菜单"));
    viewInNotepad_ = AddItem(QStringLiteral("记事本查看"), &EditContextMenu::OnEditMenuViewInNotepad);
    menu_->addSeparator();
    removeSpaces_ = AddItem(QStringLiteral("删全部空格"), &EditContextMenu::OnEditMenuRemoveSpaces);
    menu_->addSeparator();
    undo_ = AddItem(QStringLiteral("撤销"), &EditContextMenu::OnEditMenuUndo);
    menu_->addSeparator();
    cut_ = AddItem(QStringLiteral("剪切"), &EditContextMenu::OnEditMenuCut);
    copy_ = AddItem(QStringLiteral("复制"), &EditContextMenu::OnCopyEditorTextClicked);
    paste_ = AddItem(QStringLiteral("粘贴"), &EditContextMenu::OnEditMenuPaste);
    delete_ = AddItem(QStringLiteral("删除"), &EditContextMenu::OnEditMenuDelete);
    menu_->addSeparator();
    clear_ = AddItem(QStringLiteral("清空"), &EditContextMenu::OnEditMenuClear);
}

EditContextMenu::~EditContextMenu() = default;

// The caption also serves as the item's object name, so each item can be found by its caption.
QAction* EditContextMenu::AddItem(const QString& caption, void (EditContextMenu::*command)()) {
    QAction* item = menu_->addAction(caption);
    item->setObjectName(caption);
    connect(item, &QAction::triggered, this, command);
    return item;
}

void EditContextMenu::Attach(QTextEdit& box, EditMenuBox index) { AttachBox(box, index); }

void EditContextMenu::Attach(QLineEdit& box, EditMenuBox index) { AttachBox(box, index); }

void EditContextMenu::Attach(LargeTextEdit& box, EditMenuBox index) {
    AttachBox(box, index);
    // This menu stands in for the box's own, which says how to leave a box
    // that takes TAB; here its tooltip says it.
    if (box.takesTab() && box.toolTip().isEmpty()) box.setToolTip(LargeTextEdit::kLeaveBoxHint);
}

void EditContextMenu::AttachBox(QWidget& box, EditMenuBox index) {
    // Attaching a second box to a slot replaces the first in that slot.
    boxes_[static_cast<std::size_t>(index)] = &box;
    // The custom policy turns off the box's own menu and sends its right-click to OpenFor.
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&box, &QWidget::customContextMenuRequested, this, [this, index] { OpenFor(index); });
}

QWidget* EditContextMenu::BoxAt(int index) const {
    // An index outside the slots gives null, which EditBox turns into a box that does nothing.
    if (index < 0 || index >= static_cast<int>(boxes_.size())) return nullptr;
    return boxes_[static_cast<std::size_t>(index)];
}

void EditContextMenu::SetStatus(const QString& text) { statusBar_.setPartText(kStatusPart, text); }

void EditContextMenu::PrepareFor(EditMenuBox index) {
    contextEditorIndex_ = static_cast<int>(index);
    const bool subject = index == EditMenuBox::Subject;
    const bool reply = index == EditMenuBox::Reply;
    viewInNotepad_->setVisible(subject || reply);
    removeSpaces_->setVisible(subject);

    // Undo, cut, delete and paste are enabled from the box's state. Clear, view and remove spaces
    // act on the whole text, so they are enabled only while nothing is selected.
    const EditBox box(CurrentBox());
    paste_->setEnabled(box.canPaste());
    undo_->setEnabled(box.canUndo());
    const bool noSelection = box.selectedText().isEmpty();
    cut_->setEnabled(!noSelection);
    delete_->setEnabled(!noSelection);
    clear_->setEnabled(noSelection);
    if (subject || reply) viewInNotepad_->setEnabled(noSelection);
    if (subject) removeSpaces_->setEnabled(noSelection);
}

void EditContextMenu::OpenFor(EditMenuBox index) {
    // Preparing first sets the slot that every command reads when the user picks an item.
    PrepareFor(index);
    menu_->popup(QCursor::pos());
}

void EditContextMenu::OnEditMenuUndo() {
    EditBox(CurrentBox()).undo();
    SetStatus(QStringLiteral("已撤销文本！"));
}

void EditContextMenu::OnEditMenuCut() {
    EditBox(CurrentBox()).cut();
    SetStatus(QStringLiteral("已剪切文本！"));
}

void EditContextMenu::OnEditMenuPaste() {
    EditBox(CurrentBox()).paste();
    SetStatus(QStringLiteral("已粘贴！"));
}

void EditContextMenu::OnEditMenuDelete() {
    EditBox(CurrentBox()).deleteSelection();
    SetStatus(QStringLiteral("已删除选中文本！"));
}

void EditContextMenu::OnEditMenuClear() {
    EditBox(CurrentBox()).clear();
    SetStatus(QStringLiteral("已清空！"));
}

void EditContextMenu::OnCopyEditorTextClicked() {
    // Messages for a whole-text copy, indexed by the slot PrepareFor recorded.
    static const std::array<QString, 4> wholeTextMessages = {
        QStringLiteral("已复制-全部关键字文本！"), QStringLiteral("已复制-全部待匹配文本！"),
        QStringLiteral("已复制-全部关键字文本！"), QStringLiteral("已复制-全部返回文本！")};
    const EditBox box(CurrentBox());
    if (!box.exists()) return;
    const QString selected = box.selectedText();
    if (!selected.isEmpty()) {
        // A rich box's selection holds paragraph separators for its line ends.
        QString copied = selected;
        copied.replace(QChar::ParagraphSeparator, QChar(u'\n'));
        PutOnClipboard(copied);
        // The status message shows the copied text itself after its prefix.
        SetStatus(QStringLiteral("已复制-") + copied);
        return;
    }
    PutOnClipboard(box.wholeText());
    SetStatus(wholeTextMessages[static_cast<std::size_t>(contextEditorIndex_)]);
}

void EditContextMenu::OnEditMenuRemoveSpaces() {
    SetStatus(QStringLiteral("正在删除源文本全部空格..."));
    EditBox subject(BoxAt(static_cast<int>(EditMenuBox::Subject)));
    if (subject.exists()) {
        QString text = subject.wholeText();
        // Only the ASCII space and the ideographic space U+3000 go; tabs and line ends stay.
        text.removeIf(IsSpace);
        subject.replaceAll(text);
    }
    SetStatus(QStringLiteral("已删除源文本全部空格。"));
}

void EditContextMenu::OnEditMenuViewInNotepad() {
    // Any slot other than Subject views the reply box.
    const bool subject = contextEditorIndex_ == static_cast<int>(EditMenuBox::Subject);
    const EditBox box(BoxAt(static_cast<int>(subject ? EditMenuBox::Subject : EditMenuBox::Reply)));
    if (!box.exists()) return;
    const std::filesystem::path file =
        programFolder_ / PathFromQString(subject ? SubjectViewerFileName() : ReplyViewerFileName());
    // The file is only for the desktop's text editor, which reads UTF-8. The
    // viewer opens only a file that now holds this text; an older file there
    // would show the wrong text.
    QString text = box.wholeText();
    // Example: "a\nb" is written as "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray utf8 = text.toUtf8();
    if (!WriteFileAtomically(file, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                             0644)) {
        // On failure the viewer is not opened, and the status names the file that could not be
        // written.
        SetStatus(QStringLiteral("文件写入失败，无法查看：") + QStringFromPath(file));
        return;
    }
    desktop_.OpenPath(file);
}

}  // namespace tvr
