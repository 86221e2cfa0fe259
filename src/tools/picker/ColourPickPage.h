#pragma once
// The page 取色 (高级选择夹9 page 2): press the left button on the pick board,
// drag anywhere on the screen and release; every move shows the pixel colour
// under the pointer in seven notations and the facts of the window there. A
// shade strip offers the colour from white to black; two converters turn a
// colour number into red, green and blue and back.
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/ProcessFacts.h"
#include "platform/WindowInspector.h"

namespace Ui {
class ColourPickPage;
}

namespace tvr {

class PageHost;

class ColourPickPage : public QObject {
    Q_OBJECT

  public:
    static ColourPickPage& Install(PageHost& host, WindowInspector& inspector,
                                   ProcessFacts processes = ProcessFacts());

    ColourPickPage(PageHost& host, WindowInspector& inspector, ProcessFacts processes);
    ~ColourPickPage() override;

    void OnPickBoardMouseDown();
    void OnPickBoardMouseMove();
    void OnPickBoardMouseUp();
    void ShowPickReadouts();
    void OnShadeStripMouseUp(QPoint position);
    void ConvertColourNumber();
    void OnRgbToDecimalClicked();

    // 1 while a drag-to-pick is under way, else 0.
    int colourPickActive() const { return colourPickActive_; }

  private:
    // What a window tells about its process; asked once per window and pick,
    // since a search by name walks the whole process table.
    struct WindowFacts {
        Text processName;
        std::int64_t threadId = 0;
        Text className;
        std::int64_t processIdByName = 0;
        std::int64_t ownerProcessId = 0;
        Text commandLine;
    };
    const WindowFacts& FactsOf(WindowHandle window);
    void DrawShadeStrip(std::int32_t colourValue);
    void ShowColourValue(std::int32_t colourValue);
    void ShowComponents(const RgbTriple& rgb);
    void ShowHexNotations(const RgbTriple& rgb);

    std::unique_ptr<Ui::ColourPickPage> ui_;
    WindowInspector& inspector_;
    ProcessFacts processes_;
    std::map<WindowHandle, WindowFacts> factsCache_;
    // Moves arrive faster than the facts can be read: one read-out per turn
    // of the event loop, however many moves came in.
    QTimer readoutTimer_;
    int colourPickActive_ = 0;
};

}  // namespace tvr
