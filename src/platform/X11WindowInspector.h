#pragma once
// The window inspector on an X11 display, over its own xcb connection: the
// client window under the pointer, its title (_NET_WM_NAME, then WM_NAME),
// class (WM_CLASS), owning process (X-Resource, then _NET_WM_PID) and the
// root window's pixel under the pointer. X11 has no creating thread.
#include <memory>

#include "platform/WindowInspector.h"

struct xcb_connection_t;
struct xcb_screen_t;

namespace tvr {

class X11WindowInspector final : public WindowInspector {
  public:
    // Connects to `display` (null: $DISPLAY); null when no X server answers.
    static std::unique_ptr<X11WindowInspector> Connect(const char* display = nullptr);
    ~X11WindowInspector() override;
    X11WindowInspector(const X11WindowInspector&) = delete;
    X11WindowInspector& operator=(const X11WindowInspector&) = delete;

    ScreenPoint PointerPosition() override;
    WindowHandle WindowUnderPointer() override;
    Text WindowTitle(WindowHandle window) override;
    Text WindowClass(WindowHandle window) override;
    std::int64_t WindowProcessId(WindowHandle window) override;
    std::int64_t WindowThreadId(WindowHandle) override { return 0; }
    ScreenPoint ClientOrigin(WindowHandle window) override;
    std::optional<RgbTriple> PixelUnderPointer() override;

  private:
    struct Atoms;
    X11WindowInspector(xcb_connection_t* connection, xcb_screen_t* screen);
    std::uint32_t Atom(const char* name);
    bool HasProperty(WindowHandle window, std::uint32_t atom);
    WindowHandle ClientWindowOf(WindowHandle topLevel);

    xcb_connection_t* connection_;
    xcb_screen_t* screen_;
    bool resourceExtension_ = false;
};

}  // namespace tvr
