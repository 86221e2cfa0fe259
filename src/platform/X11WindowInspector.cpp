/*
 * Answers the window inspector's queries against an X server over one xcb connection, which
 * Connect opens and the destructor closes. Each query sends its request and waits for the reply at
 * once; ReplyPtr frees every reply, and a missing reply becomes an empty text, 0, (0, 0) or
 * nothing. The constructor probes X-Resource once, and WindowProcessId reads that flag.
 * WindowUnderPointer goes from the pointer's top-level window down to the client through
 * ClientWindowOf. PixelUnderPointer reads one root pixel and scales it through the root visual's
 * masks.
 */
#include "platform/X11WindowInspector.h"

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/CompoundText.h"
#include "services/LocalCharset.h"

namespace tvr {

namespace {

// Replies of xcb are malloc'ed.
template <typename Reply>
struct ReplyPtr {
    Reply* reply;
    explicit ReplyPtr(Reply* r) : reply(r) {}
    // Freeing a null reply does nothing, so a failed request needs no special case. Copying is
    // deleted so that each reply is freed exactly once.
    ~ReplyPtr() { std::free(reply); }
    ReplyPtr(const ReplyPtr&) = delete;
    ReplyPtr& operator=(const ReplyPtr&) = delete;
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

// Each Latin-1 byte is one code point below 256. Bytes below 0x80 pass through unchanged and the
// rest become two UTF-8 bytes; for example, 0xE9 becomes 0xC3 0xA9.
std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return out;
}

// A text ends at its first zero byte.
std::string UpToZero(const char* data, int length) {
    const std::string whole(data, static_cast<std::size_t>(length));
    // With no zero byte, find gives npos and the whole text is kept.
    return whole.substr(0, whole.find('\0'));
}

// Counts the zero bits below the mask's lowest set bit: 0xF800 gives 11, and a zero mask gives 0.
int MaskShift(std::uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The component under `mask` scaled to 0-255.
std::int32_t Component(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = MaskShift(mask);
    const std::uint32_t maximum = mask >> shift;
    // The masked bits are shifted down and stretched to 0-255. With mask 0xF800 the shift is 11
    // and the maximum 31; a field of 16 gives 16 * 255 / 31 = 131, and 31 gives 255.
    return static_cast<std::int32_t>(((pixel & mask) >> shift) * 255u / maximum);
}

}  // namespace

std::unique_ptr<X11WindowInspector> X11WindowInspector::Connect(const char* display) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display, &screenNumber);
    // xcb_connect returns a connection object even when it fails, and that object must still be
    // disconnected.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The screen number comes from the display name. The roots iterator is stepped forward to it,
    // and a display naming a screen the server lacks gives null.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11WindowInspector>(new X11WindowInspector(connection, screens.data));
}

X11WindowInspector::X11WindowInspector(xcb_connection_t* connection, xcb_screen_t* screen)
    : connection_(connection), screen_(screen) {
    // Client ids need X-Resource 1.2.
    const ReplyPtr version(
        xcb_res_query_version_reply(connection_, xcb_res_query_version(connection_, 1, 2), nullptr));
    resourceExtension_ = version && (version->server_major > 1 || version->server_minor >= 2);
}

X11WindowInspector::~X11WindowInspector() { xcb_disconnect(connection_); }

// The atom is asked for with only-if-exists set, so a name the server has never interned comes
// back as none rather than being created. No window can carry a property under an atom the server
// does not know.
std::uint32_t X11WindowInspector::Atom(const char* name) {
    const ReplyPtr reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

bool X11WindowInspector::HasProperty(WindowHandle window, std::uint32_t atom) {
    if (atom == XCB_ATOM_NONE) return false;
    const ReplyPtr reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
        nullptr));
    return reply && reply->type != XCB_ATOM_NONE;
}

ScreenPoint X11WindowInspector::PointerPosition() {
    const ReplyPtr reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, screen_->root), nullptr));
    if (!reply) return {};
    return {reply->root_x, reply->root_y};
}

// The window manager marks the windows it manages with WM_STATE; the frame it
// puts around one holds it somewhere below. Without a window manager the
// top-level window is the client.
WindowHandle X11WindowInspector::ClientWindowOf(WindowHandle topLevel) {
    const std::uint32_t wmState = Atom("WM_STATE");
    // The search is breadth first: the top-level window's children are searched level by level, so
    // the shallowest window carrying WM_STATE wins. When none carries it, or the server does not
    // know WM_STATE, the top-level window itself is returned.
    std::deque<WindowHandle> pending{topLevel};
    while (!pending.empty()) {
        const WindowHandle window = pending.front();
        pending.pop_front();
        if (HasProperty(window, wmState)) return window;
        const ReplyPtr tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree.reply);
        pending.insert(pending.end(), children, children + xcb_query_tree_children_length(tree.reply));
    }
    return topLevel;
}

WindowHandle X11WindowInspector::WindowUnderPointer() {
    const ReplyPtr reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, screen_->root), nullptr));
    if (!reply) return 0;
    // No child of the root under the pointer means the pointer is over the bare desktop.
    if (reply->child == XCB_WINDOW_NONE) return screen_->root;
    return ClientWindowOf(reply->child);
}

Text X11WindowInspector::WindowTitle(WindowHandle window) {
    if (window == 0) return {};
    const std::uint32_t netName = Atom("_NET_WM_NAME");
    // _NET_WM_NAME is tried first. When that atom is unknown, the property is absent or it is not
    // 8-bit, WM_NAME is read instead.
    for (const std::uint32_t property : {netName, static_cast<std::uint32_t>(XCB_ATOM_WM_NAME)}) {
        if (property == XCB_ATOM_NONE) continue;
        const ReplyPtr reply(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) continue;
        const std::string bytes = UpToZero(static_cast<const char*>(xcb_get_property_value(reply.reply)),
                                           xcb_get_property_value_length(reply.reply));
        // STRING is Latin-1, COMPOUND_TEXT switches character sets by escape
        // sequences; UTF8_STRING and anything else are read as UTF-8.
        if (reply->type == XCB_ATOM_STRING) return Utf8ToLocal(Latin1ToUtf8(bytes));
        if (reply->type == Atom("COMPOUND_TEXT")) return Utf8ToLocal(CompoundTextToUtf8(bytes));
        return Utf8ToLocal(bytes);
    }
    return {};
}

Text X11WindowInspector::WindowClass(WindowHandle window) {
    if (window == 0) return {};
    const ReplyPtr reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 1024),
        nullptr));
    // The request asks for type STRING, so a property of another type returns no bytes and the
    // result falls through to an empty text.
    if (!reply || reply->format != 8) return {};
    // Two texts, each ending in a zero: the instance name, then the class.
    const std::string both(static_cast<const char*>(xcb_get_property_value(reply.reply)),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.reply)));
    const std::size_t split = both.find('\0');
    const std::string instance = both.substr(0, split);
    // For example, the bytes "main\0Main\0" give instance "main" and class "Main". The class is
    // returned, and the instance only when the class is empty.
    std::string className = split == std::string::npos ? std::string() : both.substr(split + 1);
    className = className.substr(0, className.find('\0'));
    return Utf8ToLocal(Latin1ToUtf8(className.empty() ? instance : className));
}

std::int64_t X11WindowInspector::WindowProcessId(WindowHandle window) {
    if (window == 0) return 0;
    if (resourceExtension_) {
        // Asks the X-Resource extension for the process id of the client that owns the window.
        xcb_res_client_id_spec_t wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        const ReplyPtr reply(xcb_res_query_client_ids_reply(
            connection_, xcb_res_query_client_ids(connection_, 1, &wanted), nullptr));
        if (reply) {
            for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.reply); ids.rem > 0;
                 xcb_res_client_id_value_next(&ids)) {
                const auto& [client, length] = *ids.data;
                // An id is taken only if it carries the pid mask and a length of at least 4.
                // Otherwise the _NET_WM_PID property below is tried.
                if ((client.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 && length >= 4)
                    return *xcb_res_client_id_value_value(ids.data);
            }
        }
    }
    const std::uint32_t netPid = Atom("_NET_WM_PID");
    if (netPid == XCB_ATOM_NONE) return 0;
    const ReplyPtr reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, netPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // The property must be a 32-bit CARDINAL of at least four bytes; anything shorter, or in
    // another format, gives 0.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.reply) < 4) return 0;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.reply));
}

ScreenPoint X11WindowInspector::ClientOrigin(WindowHandle window) {
    if (window == 0) {
        const ReplyPtr focus(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        // Focus on no window, or on PointerRoot, names no single window, so the origin is (0, 0).
        if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
            return {};
        window = focus->focus;
    }
    const ReplyPtr reply(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, screen_->root, 0, 0), nullptr));
    if (!reply) return {};
    return {reply->dst_x, reply->dst_y};
}

std::optional<RgbTriple> X11WindowInspector::PixelUnderPointer() {
    const ScreenPoint at = PointerPosition();
    const ReplyPtr image(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_->root, static_cast<std::int16_t>(at.x),
                      static_cast<std::int16_t>(at.y), 1, 1, ~0u),
        nullptr));
    if (!image) return std::nullopt;
    const std::uint8_t* data = xcb_get_image_data(image.reply);
    const int length = xcb_get_image_data_length(image.reply);
    // Four bytes are combined into one pixel, so shorter data is refused, as are depths below 15.
    if (length < 4 || image->depth < 15) return std::nullopt;
    // The server's image byte order decides which of the four bytes is the most significant.
    const bool bigEndian = xcb_get_setup(connection_)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    const std::uint32_t pixel = bigEndian ? (std::uint32_t{data[0]} << 24 | std::uint32_t{data[1]} << 16 |
                                             std::uint32_t{data[2]} << 8 | data[3])
                                          : (std::uint32_t{data[3]} << 24 | std::uint32_t{data[2]} << 16 |
                                             std::uint32_t{data[1]} << 8 | data[0]);
    // The masks of the root window's visual place the three components.
    for (auto depths = xcb_screen_allowed_depths_iterator(screen_); depths.rem > 0; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals)) {
            // Only the root window's visual describes a pixel read from the root. When that visual
            // is not listed among the screen's depths, no colour is returned.
            if (visuals.data->visual_id != screen_->root_visual) continue;
            return RgbTriple{Component(pixel, visuals.data->red_mask),
                             Component(pixel, visuals.data->green_mask),
                             Component(pixel, visuals.data->blue_mask)};
        }
    }
    return std::nullopt;
}

}  // namespace tvr
