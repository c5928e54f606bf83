# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What the accessibility and desktop tests share: the AT-SPI bindings, a tally
# of checks that ends in the plain "N passed, N failed" line, walks of the
# tree, and what the tests do with the program's windows over the bus.
import os
import subprocess
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401
from processes import stop  # noqa: E402,F401

warnings.simplefilter("ignore", DeprecationWarning)   # Debian 12's Atspi marks its interface getters so

tally = {"passed": 0, "failed": 0}


def check(condition, what):
    tally["passed" if condition else "failed"] += 1
    print("ok:" if condition else "FAIL:", what, flush=True)
    return condition


def summary():
    print("%d passed, %d failed" % (tally["passed"], tally["failed"]))
    return 1 if tally["failed"] else 0


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child, depth + 1)


def process_of(app):
    try:
        return app.get_process_id()
    except GLib.Error:   # gone from the bus meanwhile
        return None


def find_app(name, pid=None):
    """The program's Qt tree, None until Qt has joined the bus. Where Qt loads GNOME's platform theme, GTK
    joins the bus first under the same name and process, with no windows ever: taken for the program, it
    hid every window from the test. With `pid`, only that process's: a program just ended can stay listed
    a moment."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if (app is not None and app.get_name() == name and (pid is None or process_of(app) == pid)
                and app.get_toolkit_name() == "Qt"):
            return app
    return None


def waited(probe, seconds=5):
    """wait_for, with the seconds it took (how long a user waits is a figure to read, not a check)."""
    start = time.monotonic()
    value = wait_for(probe, seconds)
    return value, time.monotonic() - start


def wait_for(probe, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    return probe()


# Pressed from another process: a program that answered only when its dialog
# closed would otherwise hold the test up (atspi_tree.py checks the answer).
PRESS_MENU_ITEM = """
import sys
sys.path.insert(0, sys.argv[1])
from atspi_common import Atspi, descendants, find_app
items = [n for n in descendants(find_app(sys.argv[2])) if n.get_role() == Atspi.Role.MENU_ITEM
         and n.get_name().strip() == sys.argv[3]]
try:
    items[0].do_action(0)
except Exception:
    pass   # a late answer is atspi_tree.py's to report
"""


def press_menu_item(program, item):
    """Presses a menu item of the program (its name without the blanks around it) and returns at once, with
    the process that presses it."""
    return subprocess.Popen(["/usr/bin/python3", "-c", PRESS_MENU_ITEM, os.path.dirname(os.path.abspath(__file__)),
                             os.path.basename(program), item], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def x_key(key):
    subprocess.run(["xdotool", "key", key], check=True)


def choose_menu_item_by_keys(position, key=x_key):
    """Chooses the main window's menu item at `position` (0 for the first) as a keyboard user does, through
    the X display or the given keyboard: Alt takes the menu bar at its first item, Right goes on to the next,
    Enter chooses."""
    key("alt")
    time.sleep(0.5)
    for _ in range(position):
        key("Right")
    key("Return")


# The program's windows as a process of its own sees them, with no cache of this one's.
WINDOWS_AFRESH = """
import sys
sys.path.insert(0, sys.argv[1])
from atspi_common import Atspi, find_app
app = find_app(sys.argv[2])
for i in range(app.get_child_count() if app else 0):
    window = app.get_child_at_index(i)
    states = window.get_state_set()
    print(repr(window.get_name()), window.get_role_name(), "active" if states.contains(Atspi.StateType.ACTIVE)
          else "inactive", "showing" if states.contains(Atspi.StateType.SHOWING) else "hidden")
"""


def windows_afresh(program):
    """What the program shows on the bus, read anew by another process: a failed check's evidence."""
    try:
        return subprocess.run(["/usr/bin/python3", "-c", WINDOWS_AFRESH, os.path.dirname(os.path.abspath(__file__)),
                               os.path.basename(program)], capture_output=True, text=True, timeout=20).stdout
    except subprocess.TimeoutExpired:
        return "(no answer in 20 s)"


def press_ok(app, title):
    """Presses the OK button of the program's window titled `title`; false while there is none."""
    for node in descendants(app):
        if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == "OK":
            window = node
            while window is not None and window.get_role() not in (Atspi.Role.DIALOG, Atspi.Role.FRAME):
                window = window.get_parent()
            if window is not None and window.get_name() == title:
                node.do_action(0)
                return True
    return False


def enable_accessibility():
    """Turns the session's accessibility bus on: Qt joins it only where it is on before the program starts."""
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:true"], capture_output=True)


def slider_of(app):
    """The main window's slider (the number line)."""
    return app and next((n for n in descendants(app) if n.get_role() == Atspi.Role.SLIDER), None)


def slider_refuses_a_value(app):
    """Sends the main window's slider another value over the bus: true if it stays where it was."""
    slider = slider_of(app)
    if slider is None:
        return False
    before = slider.get_current_value()
    slider.set_current_value(1 if before != 1 else 2)
    return not wait_for(lambda: slider.get_current_value() != before, 1)


def active_in_program(app, title):
    """Whether the program takes its window titled `title` for the active one (its own title bar, where it
    draws one, shows the active look then)."""
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is not None and window.get_name() == title:
            return window.get_state_set().contains(Atspi.StateType.ACTIVE)
    return False


def focus_in_view(app):
    """The main window's focused control, as (role, name), where it is in the main window's view (not its
    menu bar); None where the focus is elsewhere."""
    for node in descendants(app):
        if node.get_state_set().contains(Atspi.StateType.FOCUSED):
            window, inside_menu = node, False
            while window is not None and window.get_role() != Atspi.Role.FRAME:
                inside_menu = inside_menu or window.get_role() in (Atspi.Role.MENU_BAR, Atspi.Role.MENU,
                                                                   Atspi.Role.MENU_ITEM)
                window = window.get_parent()
            if window is not None and not inside_menu:
                return node.get_role_name(), node.get_name()
    return None


def menu_item_refused(program, item, opened):
    """Presses a menu item of the main window over the bus: true if what it opens (opened() probes) stays
    shut."""
    # The press is answered at once; until it has been, it may still open something after the 1.5 s (on a
    # busy machine the pressing process can take longer than that to start).
    pressing = press_menu_item(program, item)
    try:
        pressing.wait(20)
    except subprocess.TimeoutExpired:
        pressing.kill()
        pressing.wait()
        return False
    return not wait_for(opened, 1.5)


def centre_inside(frame, outer):
    """Whether the centre of a window's frame (x, y, width, height) lies inside another frame."""
    x, y = frame[0] + frame[2] // 2, frame[1] + frame[3] // 2
    return outer[0] <= x < outer[0] + outer[2] and outer[1] <= y < outer[1] + outer[3]
