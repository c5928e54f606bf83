// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A window manager of the tests' own, for one order of events that GNOME 44
// and later show through XWayland only now and then: each window is framed in
// a larger window with invisible borders around the visible frame (a title
// bar), and the visible frame is named (_NET_FRAME_EXTENTS) only a while after
// the window is mapped. Until then a program that measures its frame on the
// window tree takes the invisible borders for part of it. Before that, just
// after the map, the window is marked hidden for a moment, as GNOME does
// while it waits for the window's surface.
// A window is placed by its visible frame's corner (north-west gravity) or by
// its client area's (static gravity), as its size hints ask.
//   late_frame_wm [milliseconds before a frame is named]

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

// GNOME's widths: the invisible borders, then the visible title bar inside them.
constexpr int kSide = 61;
constexpr int kTop = 55;
constexpr int kBottom = 67;
constexpr int kTitleBar = 37;
constexpr std::array<std::uint32_t, 4> kNamedExtents{0, 0, kTitleBar, 0};   // left, right, top, bottom

struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// What happens to a framed window after its map, in this order.
enum class Step { Show, Name, Done };

struct Managed
{
    xcb_window_t frame = XCB_NONE;
    Step next = Step::Show;
    Clock::time_point at;
};

constexpr std::chrono::milliseconds kHiddenFor(50);

class LateFrameWm
{
public:
    LateFrameWm(xcb_connection_t* connection, std::chrono::milliseconds delay)
        : m_c(connection), m_screen(xcb_setup_roots_iterator(xcb_get_setup(connection)).data), m_delay(delay)
    {
    }

    bool start()
    {
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const Reply<xcb_generic_error_t> error(xcb_request_check(
            m_c, xcb_change_window_attributes_checked(m_c, root(), XCB_CW_EVENT_MASK, &mask)));
        if (error) {
            std::fputs("late_frame_wm: another window manager runs\n", stderr);
            return false;
        }
        announce();
        xcb_flush(m_c);
        return true;
    }

    int run()
    {
        pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
        for (;;) {
            while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(m_c)})
                handle(event.get());
            if (xcb_connection_has_error(m_c))
                return 0;   // the display has ended
            takeDueSteps();
            xcb_flush(m_c);
            (void)poll(&fd, 1, nextStepInMs());
        }
    }

private:
    xcb_window_t root() const { return m_screen->root; }

    xcb_atom_t atom(std::string_view name) const
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, name.size(), name.data()), nullptr));
        return reply ? reply->atom : XCB_ATOM_NONE;
    }

    // What a program looks for to tell that a window manager runs and names frames.
    void announce()
    {
        const xcb_window_t check = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, check, root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t checkAtom = atom("_NET_SUPPORTING_WM_CHECK");
        for (const xcb_window_t on : {root(), check})
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, on, checkAtom, XCB_ATOM_WINDOW, 32, 1, &check);
        const std::string_view name = "late_frame_wm";
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, check, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            name.size(), name.data());
        const std::array<xcb_atom_t, 4> supported{atom("_NET_SUPPORTED"), checkAtom, atom("_NET_WM_NAME"),
                                                  atom("_NET_FRAME_EXTENTS")};
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, root(), atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            supported.size(), supported.data());
    }

    void handle(const xcb_generic_event_t* event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            mapRequested(reinterpret_cast<const xcb_map_request_event_t*>(event)->window);
            break;
        case XCB_CONFIGURE_REQUEST:
            configureRequested(*reinterpret_cast<const xcb_configure_request_event_t*>(event));
            break;
        case XCB_UNMAP_NOTIFY: {
            const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            const auto managed = m_managed.find(unmap->window);
            if (managed != m_managed.end() && unmap->event == managed->second.frame)
                release(unmap->window, true);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            if (const xcb_window_t window = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
                m_managed.count(window))
                release(window, false);
            break;
        default:
            break;   // errors and messages: a window manager this small has no answer to give
        }
    }

    // Whether the window asks to be placed by its client area's corner.
    bool staticGravity(xcb_window_t window) const
    {
        constexpr std::uint32_t winGravityGiven = 1u << 9;
        constexpr std::uint32_t staticGravityValue = 10;
        const Reply<xcb_get_property_reply_t> hints(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
            nullptr));
        if (!hints || hints->format != 32 || xcb_get_property_value_length(hints.get()) < 18 * 4)
            return false;
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
        return (values[0] & winGravityGiven) && values[17] == staticGravityValue;
    }

    // The place of the client area asked for at (x, y).
    std::array<int, 2> clientPlace(xcb_window_t window, int x, int y) const
    {
        return staticGravity(window) ? std::array<int, 2>{x, y} : std::array<int, 2>{x, y + kTitleBar};
    }

    void mapRequested(xcb_window_t window)
    {
        if (m_managed.count(window)) {
            xcb_map_window(m_c, window);
            return;
        }
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr));
        if (!geometry)
            return;
        const auto [x, y] = clientPlace(window, geometry->x, geometry->y);
        const xcb_window_t frame = xcb_generate_id(m_c);
        const std::array<std::uint32_t, 2> values{
            m_screen->black_pixel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, frame, root(), x - kSide, y - kTop - kTitleBar,
                          geometry->width + 2 * kSide, geometry->height + kTop + kTitleBar + kBottom, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values.data());
        xcb_change_save_set(m_c, XCB_SET_MODE_INSERT, window);
        xcb_reparent_window(m_c, window, frame, kSide, kTop + kTitleBar);
        xcb_map_window(m_c, window);
        xcb_map_window(m_c, frame);
        setState(window, kIconicState);
        tellPlace(window, x, y, geometry->width, geometry->height);
        m_managed[window] = {frame, Step::Show, Clock::now() + kHiddenFor};
    }

    void configureRequested(const xcb_configure_request_event_t& request)
    {
        const auto managed = m_managed.find(request.window);
        if (managed == m_managed.end()) {
            passOn(request);
            return;
        }
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, request.window), nullptr));
        const Reply<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
            m_c, xcb_translate_coordinates(m_c, request.window, root(), 0, 0), nullptr));
        if (!geometry || !onRoot)
            return;
        int x = onRoot->dst_x;
        int y = onRoot->dst_y;
        if (request.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y)) {
            const auto place = clientPlace(request.window, request.x, request.y);
            if (request.value_mask & XCB_CONFIG_WINDOW_X)
                x = place[0];
            if (request.value_mask & XCB_CONFIG_WINDOW_Y)
                y = place[1];
        }
        const int width = (request.value_mask & XCB_CONFIG_WINDOW_WIDTH) ? request.width : geometry->width;
        const int height = (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT) ? request.height : geometry->height;
        const std::array<std::uint32_t, 4> frame{std::uint32_t(x - kSide), std::uint32_t(y - kTop - kTitleBar),
                                                 std::uint32_t(width + 2 * kSide),
                                                 std::uint32_t(height + kTop + kTitleBar + kBottom)};
        xcb_configure_window(m_c, managed->second.frame,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             frame.data());
        const std::array<std::uint32_t, 2> size{std::uint32_t(width), std::uint32_t(height)};
        xcb_configure_window(m_c, request.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size.data());
        tellPlace(request.window, x, y, width, height);
    }

    // A window not managed (yet) is configured as it asks.
    void passOn(const xcb_configure_request_event_t& request)
    {
        std::array<std::uint32_t, 7> values{};
        std::size_t n = 0;
        const auto add = [&](std::uint16_t flag, std::uint32_t value) {
            if (request.value_mask & flag)
                values[n++] = value;
        };
        add(XCB_CONFIG_WINDOW_X, std::uint32_t(request.x));
        add(XCB_CONFIG_WINDOW_Y, std::uint32_t(request.y));
        add(XCB_CONFIG_WINDOW_WIDTH, request.width);
        add(XCB_CONFIG_WINDOW_HEIGHT, request.height);
        add(XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width);
        add(XCB_CONFIG_WINDOW_SIBLING, request.sibling);
        add(XCB_CONFIG_WINDOW_STACK_MODE, request.stack_mode);
        xcb_configure_window(m_c, request.window, request.value_mask, values.data());
    }

    // The client area's place on the root window, which a framed window cannot read from a real configure event.
    void tellPlace(xcb_window_t window, int x, int y, int width, int height)
    {
        xcb_configure_notify_event_t event{};
        event.response_type = XCB_CONFIGURE_NOTIFY;
        event.event = window;
        event.window = window;
        event.above_sibling = XCB_NONE;
        event.x = std::int16_t(x);
        event.y = std::int16_t(y);
        event.width = std::uint16_t(width);
        event.height = std::uint16_t(height);
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&event));
    }

    void release(xcb_window_t window, bool stillThere)
    {
        const xcb_window_t frame = m_managed[window].frame;
        m_managed.erase(window);
        if (stillThere) {
            const Reply<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
                m_c, xcb_translate_coordinates(m_c, window, root(), 0, 0), nullptr));
            xcb_reparent_window(m_c, window, root(), onRoot ? onRoot->dst_x : 0, onRoot ? onRoot->dst_y : 0);
            xcb_delete_property(m_c, window, atom("WM_STATE"));
            xcb_delete_property(m_c, window, atom("_NET_FRAME_EXTENTS"));
            xcb_change_save_set(m_c, XCB_SET_MODE_DELETE, window);
        }
        xcb_destroy_window(m_c, frame);
    }

    static constexpr std::uint32_t kNormalState = 1;
    static constexpr std::uint32_t kIconicState = 3;

    void setState(xcb_window_t window, std::uint32_t state)
    {
        const std::array<std::uint32_t, 2> value{state, XCB_NONE};
        const xcb_atom_t wmState = atom("WM_STATE");
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, value.data());
    }

    void takeDueSteps()
    {
        const Clock::time_point now = Clock::now();
        for (auto& [window, managed] : m_managed) {
            if (managed.next == Step::Done || managed.at > now)
                continue;
            if (managed.next == Step::Show) {
                setState(window, kNormalState);
                xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
                managed = {managed.frame, Step::Name, now + m_delay};
            } else {
                xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, atom("_NET_FRAME_EXTENTS"),
                                    XCB_ATOM_CARDINAL, 32, kNamedExtents.size(), kNamedExtents.data());
                managed.next = Step::Done;
            }
        }
    }

    int nextStepInMs() const
    {
        int wait = -1;
        const Clock::time_point now = Clock::now();
        for (const auto& [window, managed] : m_managed) {
            if (managed.next == Step::Done)
                continue;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(managed.at - now).count();
            const int ms = left > 0 ? int(left) + 1 : 0;
            wait = wait < 0 ? ms : std::min(wait, ms);
        }
        return wait;
    }

    xcb_connection_t* m_c;
    const xcb_screen_t* m_screen;
    std::chrono::milliseconds m_delay;
    std::map<xcb_window_t, Managed> m_managed;
};

} // namespace

int main(int argc, char** argv)
{
    const std::chrono::milliseconds delay(argc > 1 ? std::atoi(argv[1]) : 300);
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("late_frame_wm: no display\n", stderr);
        return 1;
    }
    LateFrameWm wm(connection, delay);
    const int status = wm.start() ? wm.run() : 1;
    xcb_disconnect(connection);
    return status;
}
