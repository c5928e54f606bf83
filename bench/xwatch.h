// SPDX-FileCopyrightText: 2026 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <xcb/xcb.h>

// Watches an X display from outside the programs it measures: when a new
// window of a process first draws (the X server's damage reports), and how
// long after a real pointer press (the XTest extension) a window's drawing
// for that press ends.
class XWatch
{
public:
    using Clock = std::chrono::steady_clock;

    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    bool ready() const { return m_ready; }

    // Waits until a window of `pid` draws for the first time; gives the window
    // and when its drawing reached the server.
    struct Drawn { xcb_window_t window; Clock::time_point at; };
    std::optional<Drawn> firstDrawing(pid_t pid, std::chrono::milliseconds timeout);

    // Presses and releases the first button at `local` (window coordinates) and
    // gives the milliseconds from the press to the window's last drawing before
    // it stays still for `quiet`.
    std::optional<double> click(xcb_window_t window, int x, int y, std::chrono::milliseconds quiet);

    int height(xcb_window_t window);

    // The process's top-level windows as the server has them now: evidence when one never draws.
    std::string describe(pid_t pid);

    // Forgets the windows seen so far (their programs ended).
    void forget();

    // How many windows were already mapped when the watch began (see watchNewWindow).
    int lateWatches() const { return m_lateWatches; }
    int nudges() const { return m_nudges; }

private:
    xcb_generic_event_t* next(Clock::time_point deadline);
    void watchNewWindow(xcb_window_t window);
    pid_t pidOf(xcb_window_t window);
    void moveTo(xcb_window_t window, int x, int y);
    void settle(xcb_window_t window, std::chrono::milliseconds quiet);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::uint8_t m_damageEvent = 0;
    xcb_atom_t m_pidAtom = 0;
    bool m_ready = false;
    int m_lateWatches = 0;
    int m_nudges = 0;
    std::map<xcb_window_t, std::uint32_t> m_damages;   // window → its damage object
    std::map<xcb_window_t, pid_t> m_pids;
};
