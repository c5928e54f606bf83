#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on GNOME's Wayland session, as a family runs it: the real GNOME
# Shell of the test's own (tests/gnome_common.py), headless, with the program's
# desktop entry installed. The program goes through the session's XWayland by
# itself, so that the shell matches it to its entry and its dialogs stand at
# their designed places over the main window (a Wayland program's dialogs go to
# the screen's corner there). Each dialog is opened three ways: by the X pointer
# (which reaches XWayland's windows), by the keys, and by its menu item's action
# over the accessibility bus; each time it has the shell's focus and is found
# active on the bus (how long that took is printed). With a dialog open, a click
# on the main window leaves the dialog active, and the main window's slider and
# menu items refuse what the accessibility bus sends them; after OK the main
# window is active with the focus in its view. At scale 2 the program draws at
# the screen's pixels (twice the size, at twice the places), not scaled up by
# the shell. Run natively on Wayland, as a user may ask, the settings dialog
# draws its own title bar and shows it active while it has the focus. Beside a
# sound server of the session's own, the bell is heard at the start and for
# three digit clicks on two starts one after the other, and Orca speaks the
# program (tests/orca_common.py). With x11, GNOME Shell is the window manager of
# the private X display of tests/with-display.sh (run without its own).
#   tests/gnome_shell.py PROGRAM DESKTOP-ENTRY ICON [x11]
import os
import re
import subprocess
import sys
import time

from atspi_common import (active_in_program, centre_inside, check, choose_menu_item_by_keys, enable_accessibility,
                          find_app, focus_in_view, menu_item_refused, press_menu_item, press_ok,
                          slider_refuses_a_value, stop, summary, wait_for, waited, windows_afresh)
from bell_common import DIGITS, bell_round
from gnome_common import TITLE_BAR, GnomeShell, shell_version
from orca_common import orca_round

MAIN = "TamburekPlus"
DIALOGS = [("Ustawienia", " TamburekPlus  -  ustawienia programu"), ("o programie", "  O programie...")]
MAIN_PLACE = (157, 101)     # the main window's frame, as designed
DIALOG_OFFSET = (8, 37)     # each dialog's frame from the main window's
ENTRY_ID = "example.tamburekplus.TamburekPlus.desktop"
CLIENT_BELOW_MENU = 555     # the main window's client area below its menu bar
MENU_BAR = 21               # the least height of a menu bar
CLIENT_SIZE = (770, 574)    # the main window's client area with its menu bar
MENU_ITEMS = {"Ustawienia": (45, 9), "o programie": (137, 9)}
WAYS = ("pointer", "keys", "bus")   # a click on the menu item, Alt and the keys, a screen reader's action


def click_main_window(window, place=None, then=0.8, scale=1):
    """A click on the main window with the X pointer: at a place of its client area, or where no dialog
    covers it (the row of digits)."""
    x, y, width, height = window["frame"]
    client = (x + (width - CLIENT_SIZE[0] * scale) // 2, y + height - CLIENT_SIZE[1] * scale)
    px, py = ((client[0] + place[0] * scale, client[1] + place[1] * scale) if place
              else (x + width - 180 * scale, y + height - 30 * scale))
    subprocess.run(["xdotool", "mousemove", str(px), str(py)], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "click", "1"], check=True)
    time.sleep(then)


def bell_rounds(shell, program):
    """The bell on two starts one after the other: at the start and for three digit clicks."""
    def shown(process):
        # Framed, or the clicks, placed from the frame's bottom edge, miss the digits (see program_round).
        window = wait_for(lambda: shell.window(MAIN, process.pid), 20)
        full = TITLE_BAR + MENU_BAR + CLIENT_BELOW_MENU
        return wait_for(lambda: framed(shell.window(MAIN, process.pid), full), 5) or window

    for start in (1, 2):
        bell_round(program, shell.folder, start, shown,
                   lambda window, digit: click_main_window(window, DIGITS[digit], then=0))


def framed(window, height):
    """The window, once its frame is at least this high."""
    return window if window and window["frame"][3] >= height else None


def open_dialog(way, number, program, main, scale):
    """Opens the dialog of the menu's item `number` as a user does: by the pointer (through XWayland on the
    Wayland session), by the keys, or by the item's action over the accessibility bus, as a screen reader
    does."""
    item = DIALOGS[number][0]
    if way == "pointer":
        click_main_window(main, MENU_ITEMS[item], then=0, scale=scale)
    elif way == "keys":
        choose_menu_item_by_keys(number)
    else:
        press_menu_item(program, item)


def show_windows(shell, program):
    """What the shell and the accessibility bus show: a failed check's evidence."""
    print("the shell's windows:", shell.windows(), "overview shown:", shell.overview_shown())
    print("the program's windows on the bus, read anew:\n" + windows_afresh(program))


def first_opening(shell, program, process, app, title, what, scale):
    """The first opening of a dialog: its place, and the main window refusing what comes to it meanwhile."""
    dialog = shell.window(title, process.pid)
    main = shell.window(MAIN, process.pid)
    expected = [(MAIN_PLACE[0] + DIALOG_OFFSET[0]) * scale, (MAIN_PLACE[1] + DIALOG_OFFSET[1]) * scale]
    check(centre_inside(dialog["frame"], main["frame"]),
          what + "%r over the main window, its centre inside the main "
          "window's frame (%s in %s)" % (title, dialog["frame"], main["frame"]))
    if title == DIALOGS[0][1]:
        check(dialog["frame"][:2] == expected, what + "%r at its designed place" % title)
    else:
        # GNOME centres a modal dialog over its window (its "attached" dialogs), below the menu.
        menu_bottom = main["frame"][1] + main["frame"][3] - CLIENT_BELOW_MENU * scale
        check(dialog["frame"][1] >= menu_bottom, what + "%r leaves the main window's menu in view" % title)
    check(dialog["parent"] == MAIN, what + "%r belongs to the main window" % title)
    click_main_window(main, scale=scale)
    check((shell.window(title, process.pid) or {}).get("focus"),
          what + "a click on the main window leaves %r active" % title)
    check(slider_refuses_a_value(app),
          what + "with %r open the main window's slider refuses a value sent over the bus" % title)
    other_item, other_title = next(dialog for dialog in DIALOGS if dialog[1] != title)
    check(menu_item_refused(program, other_item, lambda: shell.window(other_title, process.pid)),
          what + "with %r open the menu item %r pressed over the bus opens nothing" % (title, other_item))
    check((shell.window(title, process.pid) or {}).get("focus"),
          what + "after what the bus sent %r keeps the focus" % title)


def program_round(shell, program, scale, x11_session=False):
    what = ("on X11: " if x11_session else "") + "at scale %d: " % scale
    log = open(os.path.join(shell.folder, "program-%d.log" % scale), "w+")
    process = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT)
    try:
        main = wait_for(lambda: shell.window(MAIN, process.pid), 20)
        if not check(main is not None, what + "the main window shows"):
            return
        # From GNOME 44 on, a client of the shell's own (mutter-x11-frames) draws the title bars of X
        # windows, and a window can be reported a moment before its frame holds the title bar.
        full = (TITLE_BAR + MENU_BAR + CLIENT_BELOW_MENU) * scale
        main = wait_for(lambda: framed(shell.window(MAIN, process.pid), full), 5) or main
        check(main["x11"], what + ("it runs on X11" if x11_session else "it runs through the session's XWayland"))
        check(main["app"] == ENTRY_ID, what + "the shell matches it to its desktop entry (%s)" % main["app"])
        check(main["frame"][:2] == [MAIN_PLACE[0] * scale, MAIN_PLACE[1] * scale],
              what + "the main window's frame at its designed place (%s)" % main["frame"])
        check(main["frame"][2] >= 770 * scale, what + "drawn at the screen's pixels (%d wide)" % main["frame"][2])
        app = wait_for(lambda: find_app(os.path.basename(program), process.pid), 15)
        if not check(app is not None, what + "on the accessibility bus"):
            return
        check(main["frame"][3] >= full,
              what + "the frame holds the title bar, a menu bar and the whole view below it (%d high)"
              % main["frame"][3])
        # The shell gives the new window the focus; the overview, left at the start, fades out.
        wait_for(lambda: (shell.window(MAIN, process.pid) or {}).get("focus"), 5)
        check(wait_for(lambda: not shell.overview_shown(), 10), what + "the activities overview has gone")
        time.sleep(0.5)
        for number, (item, title) in enumerate(DIALOGS):
            for way in WAYS:
                open_dialog(way, number, program, shell.window(MAIN, process.pid), scale)
                dialog = wait_for(lambda: shell.window(title, process.pid), 10)
                if not check(dialog is not None, what + "%r opens by %s" % (title, way)):
                    show_windows(shell, program)
                    continue
                focused, after = waited(lambda: (shell.window(title, process.pid) or {}).get("focus"))
                check(focused, what + "opened by %s, %r has the focus (%.2f s after it showed)" % (way, title, after))
                active, after = waited(lambda: active_in_program(app, title))
                if not check(active, what + "opened by %s, %r is found active on the accessibility bus (%.2f s "
                             "later)" % (way, title, after)) or not focused:
                    show_windows(shell, program)
                if way == WAYS[0]:
                    first_opening(shell, program, process, app, title, what, scale)
                check(wait_for(lambda: press_ok(app, title), 5), what + "OK pressed in %r" % title)
                check(wait_for(lambda: shell.window(title, process.pid) is None, 5), what + "%r closes" % title)
                check(wait_for(lambda: (shell.window(MAIN, process.pid) or {}).get("focus"), 5),
                      what + "after %r (opened by %s) the main window is active" % (title, way))
                check(wait_for(lambda: focus_in_view(app), 5), what + "after %r (opened by %s) the focus is in "
                      "the main window's view (%s)" % (title, way, focus_in_view(app)))
    finally:
        stop(process)
        log.seek(0)
        output = log.read()
        check(output.strip() == "", what + "nothing on stderr (%r)" % output[:400])


def native_round(shell, program):
    """Natively on Wayland, where the user asks for it: the program draws the settings dialog's title bar
    itself, and shows it active while the shell gives the dialog the focus."""
    what = "natively on Wayland: "
    # The test presses over the accessibility bus as an assistive technology does, which switches the bus
    # on first (Orca, switch access). From at-spi2-core 2.62 (GNOME 50) GNOME's toolkit-accessibility setting
    # no longer does (IsEnabled stays false); Qt on Wayland shows its windows there only once the bus is on,
    # while on X11 it takes the bus's address on the root window for on.
    enable_accessibility()
    # The program's Wayland messages, kept as evidence for a failed check: what the shell told it of its
    # windows' activation and keyboard focus.
    trace_path = os.path.join(shell.folder, "native-wayland.log")
    trace = open(trace_path, "w")
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=trace,
                               env=dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client"))
    title = DIALOGS[0][1]
    try:
        main = wait_for(lambda: shell.window(MAIN, process.pid), 20)
        app = wait_for(lambda: main and find_app(os.path.basename(program), process.pid), 15)
        if not check(app is not None and not main["x11"], what + "the program runs"):
            return
        press_menu_item(program, DIALOGS[0][0])
        check(wait_for(lambda: (shell.window(title, process.pid) or {}).get("focus"), 10),
              what + "the settings dialog opens with the focus")
        if not check(wait_for(lambda: active_in_program(app, title), 5),
                     what + "the program takes it for the active window (its own title bar shows the active look)"):
            show_windows(shell, program)
            print("the program's last messages of activation and keyboard focus:\n" + focus_messages(trace_path))
        check(wait_for(lambda: press_ok(app, title), 5), what + "OK pressed")
    finally:
        stop(process)
        trace.close()


def focus_messages(trace_path, count=60):
    """The last messages of a Wayland trace about the windows' states (activation) and the keyboard focus."""
    with open(trace_path, errors="replace") as trace:
        lines = [line.rstrip() for line in trace if re.search(r"xdg_toplevel|xdg_surface|wl_keyboard|activation", line)]
    return "\n".join(lines[-count:])


def work_area():
    """The part of the X screen that windows may take (without the top bar), as (x, y, width, height)."""
    values = subprocess.run(["xprop", "-root", "_NET_WORKAREA"], capture_output=True, text=True).stdout
    return [int(v) for v in values.split("=")[-1].replace(",", " ").split()[:4]]


def small_screen_round(shell, program):
    """On a screen too small for the designed places the main window and the settings dialog move just far
    enough to fit, measured on the frames the shell shows (not on its invisible borders around them)."""
    what = "on a small screen: "
    # The program's own account of each placement (its logging category), printed where a place is wrong.
    log_path = os.path.join(shell.folder, "placement.log")
    log = open(log_path, "w")
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=log,
                               env=dict(os.environ, QT_LOGGING_RULES="tamburekplus.placement=true"))
    title = DIALOGS[0][1]
    placed = True
    try:
        full = TITLE_BAR + MENU_BAR + CLIENT_BELOW_MENU
        main = wait_for(lambda: framed(shell.window(MAIN, process.pid), full), 20)
        app = wait_for(lambda: main and find_app(os.path.basename(program), process.pid), 15)
        if not check(app is not None, what + "the program runs"):
            return
        time.sleep(1)
        main = shell.window(MAIN, process.pid)
        area = work_area()
        right, bottom = area[0] + area[2], area[1] + area[3]
        x, y, width, height = main["frame"]
        placed = check([x, y] == [min(MAIN_PLACE[0], right - width), min(MAIN_PLACE[1], bottom - height)],
                       what + "the main window moved just far enough to fit in %s (%s)" % (area, main["frame"]))
        press_menu_item(program, DIALOGS[0][0])
        dialog = wait_for(lambda: shell.window(title, process.pid), 10)
        if check(dialog is not None, what + "the settings dialog opens"):
            time.sleep(1)
            dialog = shell.window(title, process.pid)
            designed = [x + DIALOG_OFFSET[0], y + DIALOG_OFFSET[1]]
            dx, dy, dwidth, dheight = dialog["frame"]
            placed = check([dx, dy] == [min(designed[0], right - dwidth), min(designed[1], bottom - dheight)],
                           what + "the settings dialog moved just far enough to fit beside the main window at %s "
                           "(%s)" % (designed, dialog["frame"])) and placed
            check(wait_for(lambda: press_ok(app, title), 5), what + "OK pressed")
    finally:
        stop(process)
        log.close()
        if not placed:
            with open(log_path, errors="replace") as account:
                print("the program's placements:\n" + account.read())
            print("the shell's placements:\n" + "\n".join(
                line for line in shell.log().splitlines() if "PLACEMENT" in line.upper())[-4000:])


def shell_runs_on_x11():
    """Whether this GNOME Shell still has its X11 mode (up to GNOME 49)."""
    return "--x11" in subprocess.run(["gnome-shell", "--help"], capture_output=True, text=True).stdout


def main():
    program, entry, icon = sys.argv[1:4]
    if sys.argv[4:] == ["x11"]:
        if not shell_runs_on_x11():
            # GNOME 50 (Debian 14) dropped its X11 session: the X11 desktop is
            # proven there by KWin's X11 session (kwin_x11) and openbox (display_*, openbox_dialogs).
            version = shell_version()
            print("GNOME Shell %d has no X11 mode (no --x11 option): the X11 desktop is proven by kwin_x11 "
                  "and the display_* and openbox_dialogs tests under openbox" % version)
            check(version >= 50, "GNOME Shell %d is installed, and has no X11 mode" % version)
            return summary()
        os.environ["PATH"] = os.path.dirname(os.path.abspath(program)) + os.pathsep + os.environ["PATH"]
        shell = GnomeShell(0, 0, desktop_entry=entry, icon=icon, x11=True, sound=True)
        try:
            program_round(shell, program, 1, x11_session=True)
            bell_rounds(shell, program)
            orca_round(program, shell.folder, DIALOGS[0][1])
        finally:
            shell.stop()
        return summary()
    if len(sys.argv) == 4:
        # One session per scale, each in a process of its own: a process keeps its first accessibility bus.
        results = [subprocess.run([sys.executable, __file__, program, entry, icon, session]).returncode
                   for session in ("1", "2", "small")]
        return 1 if any(results) else 0
    if sys.argv[4] == "small":
        # Too narrow and too low for the designed places. The shell's own placements are logged, as evidence
        # where a place is wrong.
        os.environ["MUTTER_DEBUG"] = "placement"
        os.environ["PATH"] = os.path.dirname(os.path.abspath(program)) + os.pathsep + os.environ["PATH"]
        shell = GnomeShell(912, 704, desktop_entry=entry, icon=icon)
        try:
            small_screen_round(shell, program)
        finally:
            shell.stop()
        return summary()
    scale = int(sys.argv[4])
    # Where an installed program is: the shell takes only entries whose program it finds.
    os.environ["PATH"] = os.path.dirname(os.path.abspath(program)) + os.pathsep + os.environ["PATH"]
    shell = GnomeShell(1600 * scale, 1280 * scale, scale=scale, desktop_entry=entry, icon=icon, sound=scale == 1)
    try:
        program_round(shell, program, scale)
        if scale == 1:
            native_round(shell, program)
            bell_rounds(shell, program)
            orca_round(program, shell.folder, DIALOGS[0][1])
    finally:
        shell.stop()
    return summary()


if __name__ == "__main__":
    sys.exit(main())
