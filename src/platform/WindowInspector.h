#pragma once
// What the colour picker learns about the screen under the mouse pointer: the
// pointer position, the window there with its title, class and owning
// process, and the colour of the pixel. Failed queries answer empty texts,
// 0 or nothing; no query throws.
#include <cstdint>
#include <optional>

#include "services/Colour.h"
#include "services/Text.h"

namespace tvr {

// An X11 window id (0: no window).
using WindowHandle = std::uint32_t;

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

class WindowInspector {
  public:
    virtual ~WindowInspector() = default;

    // The pointer's position on the screen; (0, 0) when it cannot be read.
    virtual ScreenPoint PointerPosition() = 0;
    // The top-level client window under the pointer (the one the window
    // manager manages, not its frame); the root window over the desktop.
    virtual WindowHandle WindowUnderPointer() = 0;
    virtual Text WindowTitle(WindowHandle window) = 0;
    virtual Text WindowClass(WindowHandle window) = 0;
    // The id of the process that owns the window, 0 when unknown.
    virtual std::int64_t WindowProcessId(WindowHandle window) = 0;
    // The id of the thread that created the window, 0 when there is none to
    // tell (X11 keeps no such fact).
    virtual std::int64_t WindowThreadId(WindowHandle window) = 0;
    // The screen position of the window's origin; window 0 stands for the
    // window with the keyboard focus.
    virtual ScreenPoint ClientOrigin(WindowHandle window) = 0;
    // Red, green and blue of the screen pixel under the pointer.
    virtual std::optional<RgbTriple> PixelUnderPointer() = 0;
};

// Knows nothing: for displays other than X11 (Wayland, offscreen).
class UnavailableWindowInspector final : public WindowInspector {
  public:
    ScreenPoint PointerPosition() override { return {}; }
    WindowHandle WindowUnderPointer() override { return 0; }
    Text WindowTitle(WindowHandle) override { return {}; }
    Text WindowClass(WindowHandle) override { return {}; }
    std::int64_t WindowProcessId(WindowHandle) override { return 0; }
    std::int64_t WindowThreadId(WindowHandle) override { return 0; }
    ScreenPoint ClientOrigin(WindowHandle) override { return {}; }
    std::optional<RgbTriple> PixelUnderPointer() override { return std::nullopt; }
};

}  // namespace tvr
