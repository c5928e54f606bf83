#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on an X11 desktop, on the private X display of
# tests/with-display.sh inside dbus-run-session, driven with the X pointer and
# keys: under openbox (the display's own window manager), or under Plasma's
# window manager (a kwin_x11 of the test's own on a display without one), with
# Plasma's session variables and desktop portal (tests/portal_common.py). Each
# dialog, opened by a click, by the keys and by its menu item's action over the
# accessibility bus, is the active window and found active on the bus (how long
# that took is printed). It opens at its designed place over the main window,
# and while it is open a click on the main window leaves the dialog the active
# window (the window manager activates the window clicked; under openbox the
# main window never has the keyboard focus meanwhile), and a menu item
# pressed over the private accessibility bus opens nothing; after OK the main
# window is active with the focus in its view. The program writes nothing to
# stderr. Under KWin, beside a private sound server (tests/with-pulse.sh), whose
# null sink is recorded, the bell is heard for the start-up and for each of
# three digit clicks, on two starts one after the other; and Orca speaks the
# program (tests/orca_common.py); under openbox other tests hear them.
#   tests/x11_desktop.py PROGRAM openbox|kwin
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from atspi_common import (active_in_program, check, choose_menu_item_by_keys, enable_accessibility, find_app,
                          focus_in_view, menu_item_refused, press_menu_item, slider_refuses_a_value, stop,
                          summary, wait_for, waited)
from bell_common import DIGITS, bell_round
from orca_common import orca_round
from portal_common import Portal

MAIN = "TamburekPlus"
MAIN_PLACE = (157, 101)     # the main window's frame, as designed
STARTUP_WM_CLASS = "tamburekplus"   # the desktop entry's: the window manager matches the windows to it
DIALOG_OFFSET = (8, 37)     # each dialog's frame from the main window's
# Each dialog's title, its menu item (its name and place) and its OK, in client areas.
DIALOGS = [(" TamburekPlus  -  ustawienia programu", ("Ustawienia", (45, 9)), (25 + 68, 245 + 22)),
           ("  O programie...", ("o programie", (137, 9)), (277 + 55, 318 + 14))]
OUTSIDE_DIALOGS = (600, 560)   # a place of the main window that no dialog covers
WAYS = ("pointer", "keys", "bus")   # a click on the menu item, Alt and the keys, a screen reader's action


def x(*command):
    return subprocess.run(["xdotool", *command], capture_output=True, text=True).stdout.strip()


def client_place(window):
    """Where the window's client area is on the screen. (xdotool's geometry adds the client's place in its
    frame twice where the window manager puts it off the frame's corner, as openbox does.)"""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    found = [re.search(r"Absolute upper-left %s:\s+(-?\d+)" % axis, info) for axis in "XY"]
    return tuple(int(place.group(1)) for place in found) if all(found) else None   # None: the window is gone


def frame(window):
    """The frame's place (the client's place less the frame extents the window manager set)."""
    extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True,
                             text=True).stdout.split("=")[-1].split(",")
    left, _, top, _ = (int(v) for v in extents) if len(extents) == 4 else (0, 0, 0, 0)
    client_x, client_y = client_place(window)
    return client_x - left, client_y - top


def click_in(window, place, then=0.3):
    client_x, client_y = client_place(window)
    x("mousemove", str(client_x + place[0]), str(client_y + place[1]))
    time.sleep(0.2)
    x("click", "1")
    time.sleep(then)


def window_named(pid, title):
    for window in x("search", "--onlyvisible", "--pid", str(pid), "--name", ".").splitlines():
        if x("getwindowname", window) == title.strip():
            return window
    return None


def active_name():
    return x("getactivewindow", "getwindowname")


def focus_changes(window):
    """Records the keyboard focus's comings and goings at the window (xev's report), until stopped."""
    watcher = subprocess.Popen(["xev", "-id", window, "-event", "focus"], stdout=subprocess.PIPE, text=True)
    time.sleep(0.3)   # selecting the window's events
    return watcher


def focus_ins(watcher):
    watcher.terminate()
    return [line.strip() for line in watcher.communicate()[0].splitlines() if line.startswith("FocusIn")]


def first_opening(main_window, dialog, title, app, program, pid, kde):
    """The first opening of a dialog: its place, and the main window refusing what comes to it meanwhile."""
    main_place = frame(main_window)
    expected = (main_place[0] + DIALOG_OFFSET[0], main_place[1] + DIALOG_OFFSET[1])
    check(frame(dialog) == expected, "%r at its designed place (%s)" % (title, frame(dialog)))
    watcher = focus_changes(main_window)
    click_in(main_window, OUTSIDE_DIALOGS)
    time.sleep(0.7)
    check(active_name() == title.strip(), "a click on the main window leaves %r the active window (%r)"
          % (title, active_name()))
    came = focus_ins(watcher)
    if not kde:
        # Openbox gives a click on a window the focus of its modal dialog, so the keys never go to the
        # blocked window, not even for a moment. (KWin activates the window clicked; the program then
        # asks for the dialog back, checked above.)
        check(not came, "with %r open a click on the main window never gives it the keyboard focus (%s)"
              % (title, came))
    other_title, (other_item, _), _ = next(dialog for dialog in DIALOGS if dialog[0] != title)
    if app is not None:
        check(slider_refuses_a_value(app),
              "with %r open the main window's slider refuses a value sent over the bus" % title)
        check(menu_item_refused(program, other_item, lambda: window_named(pid, other_title)),
              "with %r open the menu item %r pressed over the bus opens nothing" % (title, other_item))
    check(active_name() == title.strip(), "after what the bus sent %r is still the active window" % title)


def main():
    program, desktop = sys.argv[1:3]
    kde = desktop == "kwin"
    folder = tempfile.mkdtemp(prefix="tamburek-%s-" % desktop)
    enable_accessibility()
    kwin = None
    if kde:
        # What Plasma's X11 session tells its programs.
        os.environ.update(XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="x11")
        kwin = subprocess.Popen(["kwin_x11"], stdout=open(os.path.join(folder, "kwin.log"), "w"),
                                stderr=subprocess.STDOUT)
    log = open(os.path.join(folder, "program.log"), "w+")
    process = None
    portal = None
    try:
        ready = wait_for(lambda: "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                               capture_output=True, text=True).stdout, 20)
        if not check(ready, "%s manages the display" % ("kwin_x11" if kde else "openbox")):
            return summary()
        if kde:
            portal = Portal(dict(os.environ))
            if not check(portal.answers(), "the session's desktop portal answers"):
                return summary()
        process = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT)
        main_window = wait_for(lambda: window_named(process.pid, MAIN), 20)
        if not check(main_window is not None, "the main window shows"):
            return summary()
        wm_class = subprocess.run(["xprop", "-id", main_window, "WM_CLASS"], capture_output=True, text=True).stdout
        check('"%s"' % STARTUP_WM_CLASS in wm_class, "its window class names its desktop entry's StartupWMClass (%s)"
              % wm_class.strip())
        app = wait_for(lambda: find_app(os.path.basename(program), process.pid), 15)
        check(app is not None, "on the accessibility bus")
        time.sleep(1)
        check(frame(main_window) == MAIN_PLACE, "the main window's frame at its designed place (%s)"
              % (frame(main_window),))
        for number, (title, (item, menu_item), ok) in enumerate(DIALOGS):
            for way in WAYS:
                if way == "pointer":
                    click_in(main_window, menu_item)
                elif way == "keys":
                    choose_menu_item_by_keys(number)
                else:
                    press_menu_item(program, item)
                dialog = wait_for(lambda: window_named(process.pid, title), 10)
                if not check(dialog is not None, "%r opens from the menu by %s" % (title, way)):
                    continue
                active, after = waited(lambda: active_name() == title.strip())
                check(active, "opened by %s, %r is the active window (%.2f s after it showed)" % (way, title, after))
                active, after = waited(lambda: app is not None and active_in_program(app, title))
                check(active, "opened by %s, %r is found active on the accessibility bus (%.2f s later)"
                      % (way, title, after))
                if way == WAYS[0]:
                    time.sleep(0.5)
                    first_opening(main_window, dialog, title, app, program, process.pid, kde)
                click_in(dialog, ok)
                check(wait_for(lambda: window_named(process.pid, title) is None, 5), "%r closes with OK" % title)
                check(wait_for(lambda: active_name() == MAIN, 5), "after %r (opened by %s) the main window is "
                      "active" % (title, way))
                if app is not None:
                    check(wait_for(lambda: focus_in_view(app), 5), "after %r (opened by %s) the focus is in the "
                          "main window's view (%s)" % (title, way, focus_in_view(app)))
    finally:
        if process:
            stop(process)
            log.seek(0)
            output = log.read()
            check(output.strip() == "", "nothing on stderr (%r)" % output[:400])
        if process and kde:
            for start in (1, 2):
                bell_round(program, folder, start, lambda started: wait_for(lambda: window_named(started.pid, MAIN), 20),
                           lambda window, digit: click_in(window, DIGITS[digit], then=0))
            orca_round(program, folder, DIALOGS[0][0])
        if portal:
            portal.stop()
        if kwin:
            stop(kwin)
        shutil.rmtree(folder, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
