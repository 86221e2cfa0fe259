#include "workbench/codegen/CodeViewWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>

#include "app/PageHost.h"
#include "platform/Dialogs.h"
#include "services/CodeLiteral.h"
#include "ui_CodeViewWindow.h"
#include "widgets/Clipboard.h"
#include "widgets/ColourConversion.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"

namespace tvr {
namespace {

// The copy button keeps this distance from the right edge.
constexpr int kCopyButtonRightOffset = 100;
constexpr int kGapBesideCopyButton = 8;
// Its distance from the editor's top.
constexpr int kCopyButtonTop = 24;
// A notice above the code takes at most this share of the window's height.
constexpr int kNoticeHeightShare = 3;
// Where the viewer's frame first appears on the screen.
constexpr QPoint kFirstPosition(50, 50);

// Generated code is written in 宋体 9; where that face is missing, in the
// program's own CJK face at the same size.
QFont CodeFont() {
    const QString songTi = QStringLiteral("宋体");
    QFont font(QFontDatabase::hasFamily(songTi) ? songTi : QApplication::font().family());
    font.setPointSize(9);
    return font;
}

}  // namespace

CodeViewWindow& CodeViewWindow::Install(PageHost& host) {
    return host.Keep(std::make_unique<CodeViewWindow>(host.dialogs()));
}

CodeViewWindow::CodeViewWindow(Dialogs& dialogs)
    : ui_(std::make_unique<Ui::CodeViewWindow>()), dialogs_(dialogs) {
    ui_->setupUi(this);
    designSize_ = size();
    ui_->超级编辑框1->setFont(CodeFont());
    // The copy button stands over the editor's right edge: the code keeps a
    // margin of the button's width there, so scrolled to the end a long line
    // shows whole beside the button.
    ui_->超级编辑框1->setRightTextMargin(kCopyButtonRightOffset + kGapBesideCopyButton);
    connect(ui_->按钮1, &QPushButton::clicked, this, &CodeViewWindow::OnCodeViewCopyButtonClicked);
    MakeKeyboardUsable(*this);
    // The notice has no height in the form (the code places it when it
    // shows), so its place in the Tab order is given here: above the code.
    setTabOrder(ui_->滚动区_代码提示, ui_->超级编辑框1);
    setTabOrder(ui_->超级编辑框1, ui_->按钮1);
    // Closed by the keyboard as well as by its frame.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    Clear();
}

CodeViewWindow::~CodeViewWindow() = default;

CodeSink& CodeViewWindow::Open(QWidget& owner) {
    Clear();
    SetNotice(QString());
    BringToFront(owner);
    return *this;
}

void CodeViewWindow::Show(QWidget& owner, PreparedCode code, const QString& notice) {
    LargeTextEdit& box = *ui_->超级编辑框1;
    box.setPlainText(std::move(code.text));
    box.setColourRuns(std::move(code.runs));
    box.setCursorPosition(box.toPlainText().size());
    SetNotice(notice);
    BringToFront(owner);
}

void CodeViewWindow::SetNotice(const QString& notice) {
    // Polished now, so that its height counts the style's padding.
    ui_->标签_代码提示->ensurePolished();
    ui_->标签_代码提示->setText(notice);
    ui_->滚动区_代码提示->setVisible(!notice.isEmpty());
    OnCodeViewWindowResized();
}

void CodeViewWindow::BringToFront(QWidget& owner) {
    QWidget* ownerWindow = owner.window();
    if (parentWidget() != ownerWindow) setParent(ownerWindow, Qt::Window);
    if (isHidden()) {
        resize(designSize_);
        move(kFirstPosition);
    }
    show();
    raise();
    activateWindow();
}

void CodeViewWindow::Append(std::string_view text, std::int32_t colour) {
    // Each piece goes at the end in the code font, in its own colour; the
    // code already there is not laid out again.
    ui_->超级编辑框1->appendText(BoxTextFromText(text), ColourFromBgr(colour));
}

void CodeViewWindow::Clear() { ui_->超级编辑框1->clear(); }

void CodeViewWindow::OnCodeViewCopyButtonClicked() {
    // The box keeps its typographic quotes; only the copy is straightened.
    const Text code = StraightenCodeQuotes(TextFromBoxText(ui_->超级编辑框1->toPlainText()));
    if (PutOnClipboard(QStringFromText(code))) {
        dialogs_.ShowMessage(this, QStringLiteral("温馨提示:"),
                             QStringLiteral("复制成功！\n请粘贴到E4A代码中即可！"), MessageIcon::Information);
    } else {
        dialogs_.ShowMessage(this, QStringLiteral("系统提示:"), QStringLiteral("复制失败！"),
                             MessageIcon::Error);
    }
}

void CodeViewWindow::OnCodeViewWindowResized() {
    // A notice takes the top, as high as its wrapped text up to a third of
    // the window (it scrolls beyond); the editor and its button sit below.
    // A title too wide to be wrapped makes the text wider than the window: it
    // scrolls sideways, and the bar is below the text.
    int top = 0;
    QScrollArea& area = *ui_->滚动区_代码提示;
    if (!area.isHidden()) {
        const QLabel& label = *ui_->标签_代码提示;
        const int textWidth = std::max(width(), label.minimumSizeHint().width());
        top = label.heightForWidth(textWidth);
        if (textWidth > width()) top += area.horizontalScrollBar()->sizeHint().height();
        top = std::min(top, height() / kNoticeHeightShare);
        area.setGeometry(0, 0, width(), top);
    }
    ui_->超级编辑框1->setGeometry(0, top, width(), height() - top);
    ui_->按钮1->move(width() - kCopyButtonRightOffset, top + kCopyButtonTop);
}

void CodeViewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnCodeViewWindowResized();
}

}  // namespace tvr
