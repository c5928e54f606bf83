#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The dialogs where Qt draws the title bars itself, as on a GNOME Wayland
# desktop: a weston compositor of the test's own, nested in the private X
# display of tests/with-display.sh (run without a window manager and larger than
# weston's window), driven with the X pointer. The settings dialog's title bar
# has no minimise or maximise button; a minimised about dialog comes back when
# the main window is clicked, as often as it is minimised, and takes the keys.
# Then each dialog is opened by a click on its menu item, by the keys (Alt and
# the arrows) and by its action over the accessibility bus (the test runs in
# dbus-run-session), and each time it is found active on the bus; after OK the
# main window is, with the focus in its view.
#   tests/wayland_dialogs.py PROGRAM
import os
import subprocess
import sys
import time

from atspi_common import (active_in_program, check, choose_menu_item_by_keys, enable_accessibility, find_app,
                          focus_in_view, press_menu_item, press_ok, summary, wait_for, waited)
from weston_common import Weston, darkest

SCREEN = (1024, 768)
OUTSIDE = (1100, 900)   # on the X display, beside weston's window
MAIN = "TamburekPlus"
SETTINGS = " TamburekPlus  -  ustawienia programu"
ABOUT = "  O programie..."
# Qt's own title bar: 3 pixels of border, 30 of title; its buttons 18 pixels
# wide, 5 apart, 8 from the right edge: minimise, maximise, close.
QT_FRAME = (3, 30)
# Places in the designed client areas.
MENU_SETTINGS = (45, 9)
MENU_ABOUT = (137, 9)
SETTINGS_OK = (25 + 68, 245 + 22)
EMPTY_CANVAS = (60, 150)
WAYS = ("pointer", "keys", "bus")   # a click on the menu item, Alt and the keys, a screen reader's action


def click(x, y):
    # Weston takes the X pointer's place as it enters its window and then follows
    # the moves from there, so each click enters anew from outside that window.
    subprocess.run(["xdotool", "mousemove", str(OUTSIDE[0]), str(OUTSIDE[1])], check=True)
    time.sleep(0.1)
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "click", "1"], check=True)
    time.sleep(0.3)


def in_client(window, place, frame=QT_FRAME):
    return window["rect"][0] + frame[0] + place[0], window["rect"][1] + frame[1] + place[1]


def weston_origin():
    """Where weston's output lies on the X screen: X pointer places map onto it from there."""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
        for line in tree.splitlines():
            if '"Weston Compositor' in line:
                place = line.split()[-1]   # +X+Y on the screen
                x, y = place[1:].replace("-", "+-").split("+")[:2]
                return int(x), int(y)
        time.sleep(0.1)
    raise RuntimeError("weston's window is not on the X screen")


def three_ways(weston, program, process, click_at, main_window):
    """Each dialog opened each way, found active on the accessibility bus; after OK the main window is."""
    app = wait_for(lambda: find_app(os.path.basename(program), process.pid), 15)
    if not check(app is not None, "the program is on the accessibility bus"):
        return
    for number, (place, title, item) in enumerate(((MENU_SETTINGS, SETTINGS, "Ustawienia"),
                                                   (MENU_ABOUT, ABOUT, "o programie"))):
        for way in WAYS:
            if way == "pointer":
                click_at(in_client(main_window, place))
            elif way == "keys":
                # The pointer rests on the picture: the keys go to weston's window under it, and the menu
                # bar starts at its first item (Qt keeps the item last pointed at while a dialog blocks it).
                click_at(in_client(main_window, EMPTY_CANVAS))
                choose_menu_item_by_keys(number)
            else:
                press_menu_item(program, item)
            if not check(weston.window(title) is not None, "%r opens by %s" % (title, way)):
                continue
            active, after = waited(lambda: active_in_program(app, title))
            check(active, "opened by %s, %r is found active on the accessibility bus (%.2f s after it showed)"
                  % (way, title, after))
            check(wait_for(lambda: press_ok(app, title), 5), "OK pressed in %r" % title)
            check(wait_for(lambda: weston.window(title, 0) is None, 5), "%r closes" % title)
            check(wait_for(lambda: active_in_program(app, MAIN), 5),
                  "after %r (opened by %s) the main window is active" % (title, way))
            check(wait_for(lambda: focus_in_view(app), 5), "after %r (opened by %s) the focus is in the main "
                  "window's view (%s)" % (title, way, focus_in_view(app)))


def main():
    program = sys.argv[1]
    enable_accessibility()
    weston = Weston("x11", *SCREEN)
    process = None
    try:
        ox, oy = weston_origin()

        def click_at(point):
            click(ox + point[0], oy + point[1])

        process = subprocess.Popen([program], env=weston.client_env(QT_QPA_PLATFORM="wayland"),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        main_window = weston.window(MAIN, 20)
        check(main_window is not None, "the main window is on the nested Wayland screen")
        time.sleep(1)

        def open_from_menu(place, title, what):
            """The dialog's window and a picture of the screen once it is open."""
            click_at(in_client(main_window, place))
            window = weston.window(title)
            check(window is not None, "the %s dialog opens from its menu item (main window at %r)" % (what, main_window["rect"]))
            if window is None:
                return None, None
            time.sleep(0.5)
            return window, weston.screenshot(what + ".png")

        def closes(title):
            return wait_for(lambda: weston.window(title, 0) is None, 5)

        # Settings: the dialog's own small title bar, its caption and no buttons.
        settings, shot = open_from_menu(MENU_SETTINGS, SETTINGS, "settings")
        if settings:
            x, y, w, h = settings["rect"]
            check((w, h) == (761, 428), "the settings dialog is its designed 759 x 406 client area under a small "
                  "title bar and a thin border, without Qt's title bar: %d x %d" % (w, h))
            check(darkest(shot, (x + w // 2 - 60, y + 4, 120, 14)) < 0.3, "its title bar shows the caption")
            check(darkest(shot, (x + w - 90, y + 1, 88, 20)) > 0.6,
                  "its title bar has no minimise, maximise or close button")
            click_at(in_client(settings, SETTINGS_OK, (1, 21)))
            check(closes(SETTINGS), "OK closes it")

        # About: Qt's title bar with its designed buttons; minimised, it comes back.
        about, _ = open_from_menu(MENU_ABOUT, ABOUT, "about")
        if about:
            def buttons_drawn():
                nonlocal about
                about = weston.window(ABOUT, 1) or about
                x, y, w, h = about["rect"]
                return darkest(weston.screenshot("about.png"), (x + w - 90, y + 5, 88, 20)) < 0.4
            # Qt 6.8 may show the dialog's first frame before its title bar.
            check(wait_for(buttons_drawn, 5), "its title bar has its designed minimise, maximise and close buttons "
                  "(dialog at %r)" % (about["rect"],))
            back = about
            # Twice: a dialog brought back must minimise and come back as before.
            for again in ("", " again"):
                x, y, w, h = back["rect"]
                click_at((x + w - 8 - 5 * 2 - 18 * 3 + 9, y + 15))
                check(closes(ABOUT), "its minimise button takes it off the screen" + again)
                click_at(in_client(main_window, EMPTY_CANVAS))
                back = weston.window(ABOUT, 5)
                check(back is not None, "a click on the main window brings it back" + again)
                check(back is not None and weston.windows()[0]["title"] == ABOUT, "in front of the main window")
                if not back:
                    break
            if back:
                # It has the keyboard again: Enter presses its focused OK.
                subprocess.run(["xdotool", "key", "Return"], check=True)
                check(closes(ABOUT), "and the keys go to it: Enter on its OK closes it")
        three_ways(weston, program, process, click_at, main_window)
        check(process.poll() is None, "the program is still running")
    finally:
        if process:
            process.terminate()
            process.wait(10)
        weston.stop()
    return summary()


if __name__ == "__main__":
    sys.exit(main())
