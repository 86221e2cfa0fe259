// The X11 inspector against a real X server (the test runs under Xvfb): a
// helper client shows a window with a known title, class, command line and
// colour, the pointer is warped onto it and every fact is read back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ProcessFacts.h"
#include "platform/X11WindowInspector.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

// Starts the helper and waits for its window; closing its stdin ends it.
class HelperWindow {
  public:
    // Forks the helper program. Its stdin comes from one pipe and its stdout goes to another, and
    // the constructor blocks until the helper reports its window or its output ends.
    explicit HelperWindow(std::vector<std::string> arguments) {
        int toChild[2];
        int fromChild[2];
        // If a pipe cannot be made, window_ stays 0, which the tests assert against.
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        // execv does not search PATH, so the helper's path goes in front as argv[0].
        arguments.insert(arguments.begin(), TAVRIN_X11_HELPER);
        processId_ = fork();
        if (processId_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            // The child must drop the write end of its own stdin pipe. Otherwise its read loop
            // would never see end-of-file when the parent closes its end.
            close(toChild[1]);
            close(fromChild[0]);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // If exec fails, _exit leaves the child at once, without running the test framework's
            // exit handlers in the forked copy.
            _exit(127);
        }
        close(toChild[0]);
        // With the parent's copy of the write end closed, fscanf sees end-of-file if the helper
        // dies before printing, instead of waiting forever.
        close(fromChild[1]);
        input_ = toChild[1];
        FILE* output = fdopen(fromChild[0], "r");
        unsigned window = 0;
        // window_ is set only when the helper printed "ready <id>", so 0 means no window.
        if (output != nullptr && std::fscanf(output, "ready %u", &window) == 1) window_ = window;
        if (output != nullptr) std::fclose(output);
    }
    // Closing the helper's stdin ends its read loop, and waitpid then reaps the helper.
    ~HelperWindow() {
        if (input_ >= 0) close(input_);
        if (processId_ > 0) waitpid(processId_, nullptr, 0);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    HelperWindow(const HelperWindow&) = delete;
    HelperWindow& operator=(const HelperWindow&) = delete;

    pid_t processId() const { return processId_; }
    WindowHandle window() const { return window_; }

  private:
    pid_t processId_ = -1;
    int input_ = -1;
    WindowHandle window_ = 0;
};

// Moves the pointer through a connection of its own. The focus query is a round trip, so the warp
// has been carried out before the function returns.
void WarpPointer(int x, int y) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_warp_pointer(connection, XCB_WINDOW_NONE, screen->root, 0, 0, 0, 0, static_cast<std::int16_t>(x),
                     static_cast<std::int16_t>(y));
    // Waiting for this reply guarantees that the server has handled the earlier warp request.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

TEST(X11WindowInspector, ReadsEveryFactOfTheWindowUnderThePointer) {
    const std::unique_ptr<X11WindowInspector> inspector = X11WindowInspector::Connect();
    ASSERT_NE(inspector, nullptr) << "no X server";
    const HelperWindow helper(
        {"200", "150", "120", "90", "0080ff", "Picker target", "PickerClass", "--flag", "two words"});
    ASSERT_NE(helper.window(), 0u);

    // The point (230, 170) lies inside the helper's window, which spans x 200 to 320 and y 150 to
    // 240.
    WarpPointer(230, 170);
    EXPECT_EQ(inspector->PointerPosition(), (ScreenPoint{230, 170}));
    const WindowHandle window = inspector->WindowUnderPointer();
    EXPECT_EQ(window, helper.window());
    EXPECT_EQ(inspector->WindowTitle(window), "Picker target");
    EXPECT_EQ(inspector->WindowClass(window), "PickerClass");
    EXPECT_EQ(inspector->ClientOrigin(window), (ScreenPoint{200, 150}));
    // On X11 a window has no thread id, so 0 is expected.
    EXPECT_EQ(inspector->WindowThreadId(window), 0);
    const std::int64_t processId = inspector->WindowProcessId(window);
    EXPECT_EQ(processId, helper.processId());
    // The colour argument 0080ff gives the bytes 0x00, 0x80 and 0xff, that is 0, 128 and 255.
    EXPECT_EQ(inspector->PixelUnderPointer(), (RgbTriple{0, 128, 255}));

    const ProcessFacts facts;
    EXPECT_EQ(facts.ProcessName(processId), "X11HelperWindow");
    // Arguments that contain a blank come back quoted. The others come back as they were given.
    EXPECT_EQ(facts.CommandLine(processId), std::string(TAVRIN_X11_HELPER) +
                                                " 200 150 120 90 0080ff \"Picker target\" PickerClass --flag "
                                                "\"two words\"");
}

// Sets an 8-bit property of any type on another client's window, looking up both atoms by name. If
// a lookup fails, the atom falls back to NONE.
void SetTitleProperty(WindowHandle window, const char* property, const char* type, const std::string& bytes) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
        return value;
    };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(property), atom(type), 8,
                        static_cast<std::uint32_t>(bytes.size()), bytes.data());
    // A round trip, so the property has been changed before the inspector reads it.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

// The title as old clients (xterm -T) store it, and the newer name that wins
// over it.
TEST(X11WindowInspector, ReadsTitlesInEachPropertyType) {
    const std::unique_ptr<X11WindowInspector> inspector = X11WindowInspector::Connect();
    ASSERT_NE(inspector, nullptr) << "no X server";
    const HelperWindow helper({"20", "20", "60", "40", "000000", "start", "TitleClass"});
    ASSERT_NE(helper.window(), 0u);

    // A STRING property holds single-byte Latin-1 text, which must come back as UTF-8.
    SetTitleProperty(helper.window(), "WM_NAME", "STRING", "caf\xE9");
    EXPECT_EQ(inspector->WindowTitle(helper.window()), L("café"));
    // Compound text switches character sets through escape sequences, and the inspector must turn
    // it into the text expected below.
    SetTitleProperty(helper.window(), "WM_NAME", "COMPOUND_TEXT",
                     "\x1B$)A\xB2\xE2\xCA\xD4\xB4\xB0\xBF\xDA\x1B(Bxterm");
    EXPECT_EQ(inspector->WindowTitle(helper.window()), L("测试窗口xterm"));
    // WM_NAME still holds the compound text at this point, so the expected value shows that
    // _NET_WM_NAME is preferred.
    SetTitleProperty(helper.window(), "_NET_WM_NAME", "UTF8_STRING", "新的标题");
    EXPECT_EQ(inspector->WindowTitle(helper.window()), L("新的标题"));
}

TEST(X11WindowInspector, OverTheDesktopItIsTheRootWindow) {
    const std::unique_ptr<X11WindowInspector> inspector = X11WindowInspector::Connect();
    ASSERT_NE(inspector, nullptr) << "no X server";
    // Near the corner, where no helper window is shown, the window under the pointer is expected
    // to be the root.
    WarpPointer(5, 5);
    const WindowHandle root = inspector->WindowUnderPointer();
    EXPECT_NE(root, 0u);
    EXPECT_EQ(inspector->ClientOrigin(root), (ScreenPoint{0, 0}));
    EXPECT_TRUE(inspector->PixelUnderPointer().has_value());
    // Handle 0 gives an empty title and a process id of 0.
    EXPECT_EQ(inspector->WindowTitle(0), "");
    EXPECT_EQ(inspector->WindowProcessId(0), 0);
}

TEST(X11WindowInspector, NoServerGivesNoInspector) {
    // A display with no server behind it gives a null inspector instead of a failure later on.
    EXPECT_EQ(X11WindowInspector::Connect(":4711"), nullptr);
}

}  // namespace
