#pragma once
// The popup menu 正则菜单 that the workbench's four text boxes share in place
// of their own menu: undo, cut, copy, paste, delete and clear on the
// box it was opened on, removing every space of the subject box, and showing
// the subject or the reply text in the system's text viewer. A page attaches
// each box with its index; opening the menu records the index, sets which
// items show and which are enabled, and pops the menu up at the mouse.
#include <QObject>
#include <QPointer>
#include <array>
#include <filesystem>

class QAction;
class QLineEdit;
class QMenu;
class QTextEdit;
class QWidget;

namespace tvr {

class Desktop;
class LargeTextEdit;
class PageHost;
class RegexSubjectForm;
class StatusBar;

// The boxes the menu acts on, by their index.
enum class EditMenuBox : int { SubjectFind = 0, Subject = 1, ReplyFind = 2, Reply = 3 };

class EditContextMenu : public QObject {
    Q_OBJECT

  public:
    // The one menu of the window, attached to the subject page's keyword
    // and subject boxes. The request tester attaches its own two boxes.
    static EditContextMenu& Install(PageHost& host, RegexSubjectForm& subject);

    // `owner` parents the menu (the main window); the viewer files go into
    // `programFolder`.
    EditContextMenu(QWidget& owner, StatusBar& statusBar, Desktop& desktop,
                    std::filesystem::path programFolder);
    ~EditContextMenu() override;

    // Puts the menu on `box` in place of its standard one.
    void Attach(QTextEdit& box, EditMenuBox index);
    void Attach(QLineEdit& box, EditMenuBox index);
    void Attach(LargeTextEdit& box, EditMenuBox index);

    // Records the box and sets the items' state without showing the menu.
    void PrepareFor(EditMenuBox index);
    // PrepareFor, then the menu at the mouse.
    void OpenFor(EditMenuBox index);

    void OnEditMenuViewInNotepad();
    void OnEditMenuRemoveSpaces();
    void OnEditMenuUndo();
    void OnEditMenuCut();
    void OnCopyEditorTextClicked();
    void OnEditMenuPaste();
    void OnEditMenuDelete();
    void OnEditMenuClear();

    QMenu& menu() const { return *menu_; }
    int contextEditorIndex() const { return contextEditorIndex_; }
    // Sets the index directly, also to one outside 0..3.
    void setContextEditorIndex(int index) { contextEditorIndex_ = index; }

  private:
    QAction* AddItem(const QString& caption, void (EditContextMenu::*command)());
    void AttachBox(QWidget& box, EditMenuBox index);
    QWidget* BoxAt(int index) const;
    QWidget* CurrentBox() const { return BoxAt(contextEditorIndex_); }
    void SetStatus(const QString& text);

    StatusBar& statusBar_;
    Desktop& desktop_;
    std::filesystem::path programFolder_;
    QMenu* menu_ = nullptr;  // owned by the owner widget
    QAction* viewInNotepad_ = nullptr;
    QAction* removeSpaces_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* clear_ = nullptr;
    std::array<QPointer<QWidget>, 4> boxes_;
    int contextEditorIndex_ = 0;
};

}  // namespace tvr
