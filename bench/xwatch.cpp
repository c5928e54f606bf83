// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xwatch.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <poll.h>

using namespace std::chrono_literals;

namespace {

struct FreeDeleter
{
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

XWatch::XWatch()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!damage || !damage->present || !xtest || !xtest->present)
        return;
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    // The server speaks damage only to a client that asked for its version.
    Reply<xcb_damage_query_version_reply_t>(
        xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));

    const char name[] = "_NET_WM_PID";
    Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr));
    m_pidAtom = atom ? atom->atom : 0;

    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
    m_ready = m_pidAtom != 0;
}

XWatch::~XWatch()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

xcb_generic_event_t* XWatch::next(Clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY)
                watchNewWindow(reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
            return event;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(m_connection))
            return nullptr;
        pollfd connection{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
    }
}

// Every new top-level window is watched from its creation, before it can draw.
// On a busy machine the watcher can come late, after the window was mapped and
// perhaps drawn (the server tells the damage object nothing drawn before it):
// the window is then asked to draw itself again, so that its first drawing is
// not missed, only reported late.
void XWatch::watchNewWindow(xcb_window_t window)
{
    const std::uint32_t damage = xcb_generate_id(m_connection);
    xcb_damage_create(m_connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    m_damages[window] = damage;
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
        ++m_lateWatches;
        xcb_clear_area(m_connection, 1, window, 0, 0, 0, 0);
    }
    xcb_flush(m_connection);
}

pid_t XWatch::pidOf(xcb_window_t window)
{
    if (const auto known = m_pids.find(window); known != m_pids.end() && known->second)
        return known->second;
    Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    pid_t pid = 0;
    if (property && xcb_get_property_value_length(property.get()) == 4)
        pid = static_cast<pid_t>(*static_cast<std::uint32_t*>(xcb_get_property_value(property.get())));
    m_pids[window] = pid;
    return pid;
}

std::optional<XWatch::Drawn> XWatch::firstDrawing(pid_t pid, std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    Clock::time_point nudge = Clock::now() + 2s;
    for (;;) {
        xcb_generic_event_t* event = next(std::min(deadline, nudge));
        if (!event) {
            if (Clock::now() >= deadline)
                return std::nullopt;
            // Two seconds without a drawing seen: the window is asked to draw again, once.
            nudge = deadline;
            for (const auto& [window, damage] : m_damages)
                if (pidOf(window) == pid) {
                    ++m_nudges;
                    xcb_clear_area(m_connection, 1, window, 0, 0, 0, 0);
                }
            xcb_flush(m_connection);
            continue;
        }
        const Clock::time_point at = Clock::now();
        std::optional<Drawn> drawn;
        if (event->response_type == m_damageEvent) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (pidOf(damage->drawable) == pid)
                drawn = Drawn{damage->drawable, at};
        }
        std::free(event);
        if (drawn)
            return drawn;
    }
}

std::string XWatch::describe(pid_t pid)
{
    // A window manager's frames stand between the root and the clients: two levels.
    std::string text;
    Reply<xcb_query_tree_reply_t> top(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr));
    if (!top)
        return "no window tree";
    std::vector<xcb_window_t> windows;
    const xcb_window_t* frames = xcb_query_tree_children(top.get());
    for (int i = 0; i < xcb_query_tree_children_length(top.get()); ++i) {
        windows.push_back(frames[i]);
        Reply<xcb_query_tree_reply_t> inner(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, frames[i]), nullptr));
        if (!inner)
            continue;
        const xcb_window_t* clients = xcb_query_tree_children(inner.get());
        windows.insert(windows.end(), clients, clients + xcb_query_tree_children_length(inner.get()));
    }
    for (const xcb_window_t window : windows) {
        m_pids.erase(window);
        if (pidOf(window) != pid)
            continue;
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        text += "window " + std::to_string(window) + ": map state " +
                std::to_string(attributes ? attributes->map_state : -1) +
                (m_damages.count(window) ? ", watched" : ", not watched") + "; ";
    }
    return text.empty() ? "no window of the process" : text;
}

int XWatch::height(xcb_window_t window)
{
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    return geometry ? geometry->height : 0;
}

void XWatch::moveTo(xcb_window_t window, int x, int y)
{
    Reply<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, static_cast<std::int16_t>(x),
                                                static_cast<std::int16_t>(y)),
        nullptr));
    if (!onRoot)
        return;
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, onRoot->dst_x, onRoot->dst_y,
                        0);
    xcb_flush(m_connection);
}

// Waits until the window has drawn nothing for `quiet`.
void XWatch::settle(xcb_window_t window, std::chrono::milliseconds quiet)
{
    Clock::time_point deadline = Clock::now() + quiet;
    while (xcb_generic_event_t* event = next(deadline)) {
        if (event->response_type == m_damageEvent &&
            reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == window)
            deadline = Clock::now() + quiet;
        std::free(event);
    }
}

std::optional<double> XWatch::click(xcb_window_t window, int x, int y, std::chrono::milliseconds quiet)
{
    moveTo(window, x, y);
    settle(window, quiet);
    const Clock::time_point pressed = Clock::now();
    xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_connection);
    std::optional<Clock::time_point> last;
    Clock::time_point deadline = Clock::now() + quiet;
    while (xcb_generic_event_t* event = next(deadline)) {
        if (event->response_type == m_damageEvent &&
            reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == window) {
            last = Clock::now();
            deadline = *last + quiet;
        }
        std::free(event);
    }
    if (!last)
        return std::nullopt;
    return std::chrono::duration<double, std::milli>(*last - pressed).count();
}

void XWatch::forget()
{
    // The windows are gone with their programs, and their damage objects with them.
    m_damages.clear();
    m_pids.clear();
}
