/*
 * Runs the colour-pick page. The constructor draws the idle pictures and wires the boards and
 * buttons to the handlers. A press on the pick board sets colourPickActive_ to 1, grabs the mouse
 * and empties the per-window facts cache. Each move then only starts readoutTimer_, whose timeout
 * runs ShowPickReadouts, and the release undoes the press. ShowPickReadouts asks the inspector
 * about the window and pixel under the pointer and reads process facts once per window through
 * FactsOf; the shade strip and the two converters work apart from the pick.
 */
#include "tools/picker/ColourPickPage.h"

#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <array>
#include <string>

#include "app/PageHost.h"
#include "tools/picker/ColourNotations.h"
#include "ui_ColourPickPage.h"
#include "widgets/ColourConversion.h"
#include "widgets/QtText.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

constexpr int kLeftToRight = 2;
// This is subtracted from the click's x so the marker's tip lands on the click: the triangle's
// lowest rows cover columns 4 and 5 of its picture.
constexpr int kMarkerOffset = 4;
// When the cache holds this many windows it is emptied whole before the next one is added.
constexpr std::size_t kCachedWindows = 64;
constexpr std::int32_t kButtonBack = 0x4E302C;  // RGB(44, 48, 78)

void SetBox(QLineEdit& box, const Text& text) { box.setText(QStringFromText(text)); }
void SetNumber(QLineEdit& box, std::int64_t number) { box.setText(QString::number(number)); }

void SetSwatch(QLabel& swatch, std::int32_t colourValue) {
    // Named, so the rule cannot reach a dialog opened over the swatch.
    swatch.setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: 1px solid rgb(150, 156, 200); }")
                             .arg(swatch.objectName(), ColourFromBgr(colourValue).name()));
}

void FillBoard(DrawingBoard& board, std::int32_t colourValue) {
    board.setBackgroundColourValue(colourValue);
    board.clear();
}

QImage Picture(const char* name) { return QImage(QString::fromLatin1(name)); }

// The marker above the shade strip: a small downward triangle.
QPixmap MarkerPicture() {
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Row r of the triangle covers picture rows 2r and 2r+1 from column r to 9−r: row 0 is ten
    // pixels wide and row 4 only columns 4 and 5, so the point faces down.
    for (int row = 0; row < 5; ++row)
        for (int x = row; x < 10 - row; ++x) image.setPixelColor(x, row * 2, QColor(255, 255, 255));
    for (int row = 0; row < 5; ++row)
        for (int x = row; x < 10 - row; ++x) image.setPixelColor(x, row * 2 + 1, QColor(255, 255, 255));
    return QPixmap::fromImage(image);
}

}  // namespace

ColourPickPage& ColourPickPage::Install(PageHost& host, WindowInspector& inspector, ProcessFacts processes) {
    return host.Keep(std::make_unique<ColourPickPage>(host, inspector, std::move(processes)));
}

ColourPickPage::ColourPickPage(PageHost& host, WindowInspector& inspector, ProcessFacts processes)
    : ui_(std::make_unique<Ui::ColourPickPage>()), inspector_(inspector), processes_(std::move(processes)) {
    host.InstallForm(PageSlots::kColourPick, *ui_);

    ui_->画板5->drawPicture(Picture(":/pictures/colour-pick-idle.png"));
    ui_->图片框_倒三角->setPixmap(MarkerPicture());
    FillBoard(*ui_->画板4, 0xFFFFFF);
    FillBoard(*ui_->画板3, 0xFFFFFF);
    FillBoard(*ui_->画板6, 0xFFFFFF);
    // The strip starts as white to mid-grey to black until the first pick.
    DrawShadeStrip(0x808080);
    for (QLabel* swatch : {ui_->标签57, ui_->标签60, ui_->标签61}) SetSwatch(*swatch, 0);
    const QPixmap button(QStringLiteral(":/pictures/cipher-button.png"));
    const QPixmap hover(QStringLiteral(":/pictures/cipher-button-hover.png"));
    for (SuperButton* convert : {ui_->超级按钮29, ui_->超级按钮30}) {
        convert->setBackgrounds(ColourFromBgr(kButtonBack));
        convert->setPicture(button);
        convert->setHoverPicture(hover);
    }

    // A zero-interval single-shot timer fires once after the events already queued are handled, so
    // a burst of moves leads to a single read-out.
    readoutTimer_.setSingleShot(true);
    readoutTimer_.setInterval(0);
    connect(&readoutTimer_, &QTimer::timeout, this, &ColourPickPage::ShowPickReadouts);
    connect(ui_->画板5, &DrawingBoard::leftButtonPressed, this, &ColourPickPage::OnPickBoardMouseDown);
    connect(ui_->画板5, &DrawingBoard::mouseMoved, this, &ColourPickPage::OnPickBoardMouseMove);
    connect(ui_->画板5, &DrawingBoard::leftButtonReleased, this, &ColourPickPage::OnPickBoardMouseUp);
    connect(ui_->画板2, &DrawingBoard::leftButtonReleased, this, &ColourPickPage::OnShadeStripMouseUp);
    connect(ui_->超级按钮29, &SuperButton::clicked, this, &ColourPickPage::ConvertColourNumber);
    connect(ui_->超级按钮30, &SuperButton::clicked, this, &ColourPickPage::OnRgbToDecimalClicked);
}

ColourPickPage::~ColourPickPage() = default;

void ColourPickPage::OnPickBoardMouseDown() {
    // A second press while a pick is under way is ignored.
    if (colourPickActive_ != 0) return;
    DrawingBoard& board = *ui_->画板5;
    // The hot spot (8, 22) inside the cursor picture is the pointer position that the read-outs
    // sample.
    board.setCursor(QCursor(QPixmap(QStringLiteral(":/pictures/eyedropper-cursor.png")), 8, 22));
    board.drawPicture(Picture(":/pictures/colour-pick-dragging.png"));
    board.repaint();
    // With the mouse grabbed, the board keeps getting moves and the release even when the pointer
    // is elsewhere on the screen.
    board.grabMouse();
    // Window ids are reused once a window closes: each pick asks afresh.
    factsCache_.clear();
    colourPickActive_ = 1;
}

void ColourPickPage::OnPickBoardMouseMove() {
    // Moves outside a pick are ignored, and a move while the timer is pending adds nothing.
    if (colourPickActive_ == 1 && !readoutTimer_.isActive()) readoutTimer_.start();
}

void ColourPickPage::OnPickBoardMouseUp() {
    if (colourPickActive_ != 1) return;
    DrawingBoard& board = *ui_->画板5;
    board.releaseMouse();
    board.unsetCursor();
    board.drawPicture(Picture(":/pictures/colour-pick-idle.png"));
    colourPickActive_ = 0;
}

void ColourPickPage::ShowPickReadouts() {
    const WindowHandle window = inspector_.WindowUnderPointer();
    SetNumber(*ui_->编辑框_窗口句柄, window);
    SetBox(*ui_->编辑框_窗口标题, inspector_.WindowTitle(window));

    const ScreenPoint pointer = inspector_.PointerPosition();
    SetBox(*ui_->编辑框_相对屏幕, PointerPositionText(pointer.x, pointer.y));
    const ScreenPoint origin = inspector_.ClientOrigin(window);
    // The window-relative position is the screen position minus the client origin: a pointer at
    // (500, 300) over a client at (400, 250) shows 100 and 50.
    SetBox(*ui_->编辑框_相对窗口, PointerPositionText(pointer.x - origin.x, pointer.y - origin.y));

    // When no pixel can be read, a default RgbTriple stands in and is shown like any other colour.
    const RgbTriple rgb = inspector_.PixelUnderPointer().value_or(RgbTriple{});
    ShowComponents(rgb);
    const std::int32_t colourValue = ColourValueOf(rgb);
    DrawShadeStrip(colourValue);
    ShowColourValue(colourValue);

    // The reference is used only within this read-out; the cache changes only in later FactsOf
    // calls or at the next press.
    const WindowFacts& facts = FactsOf(window);
    SetBox(*ui_->编辑框_进程名, facts.processName);
    // X11 keeps no creating thread: the box stays empty rather than show a guess.
    if (facts.threadId != 0)
        SetNumber(*ui_->编辑框_所在线程, facts.threadId);
    else
        ui_->编辑框_所在线程->clear();
    SetBox(*ui_->编辑框_窗口类名, facts.className);
    // Two process ids are shown: the one found under the process's name, and the one that owns the
    // window. They can differ when several processes share a name.
    SetNumber(*ui_->编辑框_进程ID, facts.processIdByName);
    SetNumber(*ui_->编辑框_进程标识符, facts.ownerProcessId);
    SetBox(*ui_->编辑框_命令行参数, facts.commandLine);

    ShowHexNotations(rgb);
}

const ColourPickPage::WindowFacts& ColourPickPage::FactsOf(WindowHandle window) {
    if (const auto found = factsCache_.find(window); found != factsCache_.end()) return found->second;
    if (factsCache_.size() >= kCachedWindows) factsCache_.clear();
    WindowFacts facts;
    // The owner's id is read first, because the name, the search by name and the command line all
    // depend on it, directly or through the name.
    facts.ownerProcessId = inspector_.WindowProcessId(window);
    facts.processName = processes_.ProcessName(facts.ownerProcessId);
    facts.threadId = inspector_.WindowThreadId(window);
    facts.className = inspector_.WindowClass(window);
    facts.processIdByName = processes_.ProcessIdByName(facts.processName);
    // The command line of the process that owns the window, not of whichever
    // process of the same name comes first.
    facts.commandLine = processes_.CommandLine(facts.ownerProcessId);
    // std::map nodes keep their address when others are added, so the returned reference survives
    // later insertions but not a clear.
    return factsCache_.emplace(window, std::move(facts)).first->second;
}

void ColourPickPage::DrawShadeStrip(std::int32_t colourValue) {
    DrawingBoard& strip = *ui_->画板2;
    strip.clear();
    const std::array<QColor, 3> colours{QColor(255, 255, 255), ColourFromBgr(colourValue), QColor(0, 0, 0)};
    // The three stops spread over the strip: white at one end, the colour in the middle and black
    // at the other.
    strip.fillGradient(strip.rect(), colours, kLeftToRight);
}

void ColourPickPage::ShowColourValue(std::int32_t colourValue) {
    SetBox(*ui_->编辑框_十进制, std::to_string(colourValue));
    SetBox(*ui_->编辑框_十六进制, HexadecimalOfColour(colourValue));
    FillBoard(*ui_->画板4, colourValue);
}

void ColourPickPage::ShowComponents(const RgbTriple& rgb) {
    SetNumber(*ui_->编辑框_R, rgb.red);
    SetNumber(*ui_->编辑框_G, rgb.green);
    SetNumber(*ui_->编辑框_B, rgb.blue);
    // Each component taken as a colour value on its own: a red of that intensity.
    SetSwatch(*ui_->标签57, rgb.red);
    SetSwatch(*ui_->标签60, rgb.green);
    SetSwatch(*ui_->标签61, rgb.blue);
}

void ColourPickPage::ShowHexNotations(const RgbTriple& rgb) {
    const ColourNotations notations = NotationsOf(rgb);
    SetBox(*ui_->编辑框_html, notations.html);
    SetBox(*ui_->编辑框_E4A, notations.e4a);
    SetBox(*ui_->编辑框_c, notations.c);
    SetBox(*ui_->编辑框_VB, notations.vb);
    SetBox(*ui_->编辑框_Delphi, notations.delphi);
}

void ColourPickPage::OnShadeStripMouseUp(QPoint position) {
    // The colour is read back from the screen under the pointer, so it is the shade the strip
    // shows there; the click position only moves the marker.
    const RgbTriple rgb = inspector_.PixelUnderPointer().value_or(RgbTriple{});
    const std::int32_t colourValue = ColourValueOf(rgb);
    QLabel& marker = *ui_->图片框_倒三角;
    // For a strip at x 20 clicked at 37, the marker goes to 53, which puts its tip columns 4 and 5
    // at 57 and 58, over the click.
    marker.move(ui_->画板2->x() + position.x() - kMarkerOffset, marker.y());
    ShowComponents(SplitColourRgb(colourValue));
    ShowHexNotations(rgb);
    ShowColourValue(colourValue);
}

void ColourPickPage::ConvertColourNumber() {
    const std::int32_t colour = TypedColourNumber(TextFromQString(ui_->编辑框_颜色值1->text()));
    const RgbTriple rgb = SplitColourRgb(colour);
    SetNumber(*ui_->编辑框_R1, rgb.red);
    SetNumber(*ui_->编辑框_G1, rgb.green);
    SetNumber(*ui_->编辑框_B1, rgb.blue);
    FillBoard(*ui_->画板3, colour);
}

void ColourPickPage::OnRgbToDecimalClicked() {
    // Typed red "255", green "0" and blue "0" give 255 + 0·256 + 0·65536 = 255.
    const std::int32_t colour = ColourNumberFromTypedRgb(TextFromQString(ui_->编辑框_R2->text()),
                                                         TextFromQString(ui_->编辑框_G2->text()),
                                                         TextFromQString(ui_->编辑框_B2->text()));
    SetNumber(*ui_->编辑框_颜色值2, colour);
    FillBoard(*ui_->画板6, colour);
}

}  // namespace tvr
