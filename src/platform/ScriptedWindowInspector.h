/*
 * Plays the screen for the colour picker's tests from fields the test sets beforehand. Every query
 * reads those fields back, and pointer and process-id reads are counted so a test can check how
 * often they were asked.
 */
#pragma once
// A screen for tests: the test sets the pointer, the windows and the pixel
// colours; every query answers from them and is counted.
#include <map>

#include "platform/WindowInspector.h"

namespace tvr {

class ScriptedWindowInspector final : public WindowInspector {
  public:
    struct Window {
        Text title;
        Text className;
        std::int64_t processId = 0;
        ScreenPoint origin;
    };

    ScreenPoint pointer;
    WindowHandle windowUnderPointer = 0;
    WindowHandle focusWindow = 0;
    std::map<WindowHandle, Window> windows;
    std::optional<RgbTriple> pixel;
    int pointerReads = 0;
    int processIdReads = 0;

    ScreenPoint PointerPosition() override {
        ++pointerReads;
        return pointer;
    }
    WindowHandle WindowUnderPointer() override { return windowUnderPointer; }
    Text WindowTitle(WindowHandle window) override { return Find(window).title; }
    Text WindowClass(WindowHandle window) override { return Find(window).className; }
    std::int64_t WindowProcessId(WindowHandle window) override {
        ++processIdReads;
        return Find(window).processId;
    }
    std::int64_t WindowThreadId(WindowHandle) override { return 0; }
    ScreenPoint ClientOrigin(WindowHandle window) override {
        // Handle 0 stands for the window with the keyboard focus, as in the interface, so it is
        // redirected to `focusWindow`.
        return Find(window == 0 ? focusWindow : window).origin;
    }
    std::optional<RgbTriple> PixelUnderPointer() override { return pixel; }

  private:
    // An unknown handle gets one shared default window: empty texts, process 0 and origin (0, 0),
    // the same answers a failed query gives.
    const Window& Find(WindowHandle window) const {
        static const Window none;
        const auto found = windows.find(window);
        return found == windows.end() ? none : found->second;
    }
};

}  // namespace tvr
