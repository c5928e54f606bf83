#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on Plasma's Wayland session: a kwin_wayland of the test's own,
# headless (a virtual output, no GPU) with XWayland, in a private folder, inside
# dbus-run-session, with Plasma's desktop portal (tests/portal_common.py).
# KWin's own scripting reports its windows (into its log);
# the pointer and keys come through KWin's fake-input protocol
# (tests/kwin_fake_input.py), which KWin takes as a device's input. The program
# starts with the session's variables as KWin gives them to what it starts (its
# XWayland's display among them); it runs natively on Wayland there from Qt 6.8
# on, through XWayland with an older Qt (tests/qt_route.py), and carries its
# desktop entry's id (through XWayland: the entry's window class, and the
# designed places). Each
# dialog, opened by a click on its menu item, by the keys and by the item's
# action over the accessibility bus, is KWin's active window and found active
# on the bus (how long that took is printed); it stands over the main window
# (its centre inside the main window's frame, the main window's menu in view);
# with it open, a click on the main window leaves the dialog active (KWin
# activates the window clicked, and the program asks for the dialog back), and
# the main window's slider and the other dialog's menu item refuse what the bus
# sends them; after OK the main window is active with the focus in its view.
# Beside a private sound server (tests/with-pulse.sh) the bell is heard at the
# start and for three digit clicks, on two starts one after the other. Orca
# speaks the program (tests/orca_common.py). The installed kwin_wayland carries
# a file capability that a container may refuse: the test runs a copy without it.
#   tests/kwin_wayland.py PROGRAM
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from atspi_common import (active_in_program, centre_inside, check, choose_menu_item_by_keys, enable_accessibility,
                          find_app, focus_in_view, menu_item_refused, press_menu_item, press_ok,
                          slider_refuses_a_value, stop, summary, wait_for, waited, windows_afresh)
from bell_common import DIGITS, bell_round
from kwin_fake_input import FakeInput
from orca_common import orca_round
from portal_common import Portal
from qt_route import native_on_wayland
from x11_desktop import DIALOG_OFFSET, MAIN_PLACE, STARTUP_WM_CLASS   # the designed places, as on X11

MAIN = "TamburekPlus"
SOCKET = "wayland-tamburek"
DIALOGS = [("Ustawienia", " TamburekPlus  -  ustawienia programu"), ("o programie", "  O programie...")]
MENU_ITEMS = {"Ustawienia": (45, 9), "o programie": (137, 9)}   # in the main window's client area
OUTSIDE_DIALOGS = (600, 560)   # a place of the main window's client area that no dialog covers
WAYS = ("pointer", "keys", "bus")   # a click on the menu item, Alt and the keys, a screen reader's action
ENTRY_ID = "example.tamburekplus.TamburekPlus"
CLIENT_BELOW_MENU = 555     # the main window's client area below its menu bar
# KWin 6 calls the list windowList and the X11 window's id x11WindowId (KWin 5: clientList, windowId); KWin 5
# has no clientGeometry, where its bufferGeometry is the client's surface (of an X11 window: its frame, so the
# client's place is read from XWayland).
REPORT = """var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < windows.length; i++) {
    var w = windows[i], f = w.frameGeometry, c = w.clientGeometry || w.bufferGeometry;
    print("WINDOW " + JSON.stringify({title: w.caption, pid: w.pid, frame: [f.x, f.y, f.width, f.height],
        client: [c.x, c.y, c.width, c.height], active: w.active, entry: w.desktopFileName,
        x11: w.windowId || w.x11WindowId || 0, windowClass: w.resourceClass}));
}
print("REPORTED %d");
"""


class KWin:
    def __init__(self, folder):
        self.folder = folder
        self.portal = None
        self.binary = os.path.join(folder, "kwin_wayland")
        shutil.copy("/usr/bin/kwin_wayland", self.binary)   # the copy carries no file capability
        self.log_path = os.path.join(folder, "kwin.log")
        # KWin starts this once its XWayland runs, with the variables it gives every program it starts.
        session_path = os.path.join(folder, "session.env")
        reporter = os.path.join(folder, "report-session.sh")
        with open(reporter, "w") as out:
            out.write('#!/bin/sh\nprintf "%%s\\n%%s\\n" "$DISPLAY" "$XAUTHORITY" > "%s.part"\n'
                      'mv "%s.part" "%s"\n' % (session_path, session_path, session_path))
        os.chmod(reporter, 0o755)
        # Fake input is for programs KWin trusts; this private KWin trusts its test.
        self.process = subprocess.Popen([self.binary, "--virtual", "--xwayland", "--socket", SOCKET,
                                         "--width", "1280", "--height", "1024", reporter],
                                        stdout=open(self.log_path, "w"), stderr=subprocess.STDOUT,
                                        env=dict(os.environ, KWIN_WAYLAND_NO_PERMISSION_CHECKS="1"))
        self.reports = 0
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], SOCKET)
        if not wait_for(lambda: os.path.exists(socket) and os.path.exists(session_path), 20):
            raise RuntimeError("kwin_wayland did not start with its XWayland: " + self.log())
        with open(session_path) as session:
            self.x_display, self.x_authority = (session.read().split("\n") + [""])[:2]
        if not self.x_display:
            raise RuntimeError("kwin_wayland gave its programs no X display: " + self.log())
        time.sleep(1)
        self.portal = Portal(self.client_env(os.environ))
        if not self.portal.answers():
            self.stop()
            raise RuntimeError("the session's desktop portal did not answer")

    def log(self, start=0):
        with open(self.log_path, errors="replace") as log:
            log.seek(start)
            return log.read()

    def windows(self):
        """Every window KWin manages, as its script reports them. The script is stopped once it has reported,
        and only the log written since is read: a soak asks thousands of times."""
        self.reports += 1
        script = os.path.join(self.folder, "report-%d.js" % self.reports)
        with open(script, "w") as out:
            out.write(REPORT % self.reports)
        start = os.path.getsize(self.log_path)
        loaded = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin", "/Scripting",
                                 "org.kde.kwin.Scripting.loadScript", "string:" + script],
                                capture_output=True, text=True).stdout
        number = re.search(r"int32 (\d+)", loaded)
        if not number:
            return []
        # The loaded script's object: /N in KWin 5, /Scripting/ScriptN in KWin 6.
        for path in ("/" + number.group(1), "/Scripting/Script" + number.group(1)):
            if subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin", path,
                               "org.kde.kwin.Script.run"], capture_output=True).returncode == 0:
                break
        reported = wait_for(lambda: "REPORTED %d" % self.reports in self.log(start), 5)
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin", path,
                        "org.kde.kwin.Script.stop"], capture_output=True)
        os.remove(script)
        if not reported:
            return []
        windows = [json.loads(line.split("WINDOW ", 1)[1]) for line in self.log(start).splitlines()
                   if "WINDOW " in line]
        for window in windows:
            if window["x11"]:
                window["client"] = self.x_client(window["x11"]) or window["client"]
        return windows

    def x_client(self, window_id):
        """An X11 window's client area as XWayland places it: [x, y, width, height], or None once it is gone."""
        info = subprocess.run(["xwininfo", "-id", str(window_id)], capture_output=True, text=True,
                              env=self.client_env(os.environ)).stdout
        fields = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", info, re.M))
        if len(fields) < 4:
            return None
        return [int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]), int(fields["Width"]),
                int(fields["Height"])]

    def window(self, title, pid):
        # KWin shows a caption with its runs of blanks made one.
        for window in self.windows():
            if window["title"].split() == title.split() and window["pid"] == pid:
                return window
        return None

    def client_env(self, base):
        """What a program on this session runs with, as Plasma starts it: Wayland, and KWin's XWayland."""
        env = dict(base, WAYLAND_DISPLAY=SOCKET, XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="wayland",
                   DISPLAY=self.x_display)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("XAUTHORITY", None)
        if self.x_authority:
            env["XAUTHORITY"] = self.x_authority
        return env

    def stop(self):
        if self.portal:
            self.portal.stop()
        stop(self.process)


def click_in(pointer, window, place, then=0.3):
    """A click of the fake pointer at a place of the window's client area."""
    pointer.click(window["client"][0] + place[0], window["client"][1] + place[1])
    time.sleep(then)


def open_dialog(way, number, program, pointer, main_window):
    item = DIALOGS[number][0]
    if way == "pointer":
        click_in(pointer, main_window, MENU_ITEMS[item], then=0)
    elif way == "keys":
        # The pointer moved off the menu bar first: Qt keeps the item the pointer was last over as the menu
        # bar's current one while a dialog blocks the window (it gets no leave then), and Alt starts there.
        client = main_window["client"]
        pointer.move(client[0] + OUTSIDE_DIALOGS[0], client[1] + OUTSIDE_DIALOGS[1] - 100)
        time.sleep(0.2)
        choose_menu_item_by_keys(number, pointer.key)
    else:
        press_menu_item(program, item)


def show_windows(kwin, program, process):
    """What KWin and the accessibility bus show: a failed check's evidence."""
    print("KWin's windows of the program:", [w for w in kwin.windows() if w["pid"] == process.pid])
    print("the program's windows on the bus, read anew:\n" + windows_afresh(program))


def first_opening(kwin, pointer, program, process, app, title):
    """The first opening of a dialog: its place, and the main window refusing what comes to it meanwhile."""
    dialog = kwin.window(title, process.pid)
    main_window = kwin.window(MAIN, process.pid)
    frame = dialog["frame"]
    if dialog["x11"]:
        # Through XWayland the program places its windows itself, as under KWin on X11.
        expected = (main_window["frame"][0] + DIALOG_OFFSET[0], main_window["frame"][1] + DIALOG_OFFSET[1])
        check(tuple(frame[:2]) == expected, "%r at its designed place (%s)" % (title, frame[:2]))
    else:
        check(centre_inside(frame, main_window["frame"]), "%r over the main window, its centre inside the main "
              "window's frame (%s in %s)" % (title, frame, main_window["frame"]))
        menu_bottom = main_window["frame"][1] + main_window["frame"][3] - CLIENT_BELOW_MENU
        check(frame[1] >= menu_bottom, "%r leaves the main window's menu in view" % title)
    refusals(kwin, pointer, program, process, app, title)


def refusals(kwin, pointer, program, process, app, title):
    """With the dialog open, the main window refuses what comes to it; the dialog stays active."""
    main_window = kwin.window(MAIN, process.pid)
    click_in(pointer, main_window, OUTSIDE_DIALOGS, then=0.7)
    check(wait_for(lambda: (kwin.window(title, process.pid) or {}).get("active"), 2),
          "a click on the main window leaves %r the active window" % title)
    check(wait_for(lambda: active_in_program(app, title), 2),
          "after the click the program still takes %r for the active window" % title)
    check(slider_refuses_a_value(app),
          "with %r open the main window's slider refuses a value sent over the bus" % title)
    other_item, other_title = next(dialog for dialog in DIALOGS if dialog[1] != title)
    check(menu_item_refused(program, other_item, lambda: kwin.window(other_title, process.pid)),
          "with %r open the menu item %r pressed over the bus opens nothing" % (title, other_item))
    check((kwin.window(title, process.pid) or {}).get("active"),
          "after what the bus sent %r is still the active window" % title)


def dialog_rounds(kwin, pointer, program, process, app):
    for number, (item, title) in enumerate(DIALOGS):
        for way in WAYS:
            open_dialog(way, number, program, pointer, kwin.window(MAIN, process.pid))
            dialog = wait_for(lambda: kwin.window(title, process.pid), 10)
            if not check(dialog is not None, "%r opens by %s" % (title, way)):
                show_windows(kwin, program, process)
                continue
            active, after = waited(lambda: (kwin.window(title, process.pid) or {}).get("active"))
            check(active, "opened by %s, %r is the active window (%.2f s after it showed)" % (way, title, after))
            active, after = waited(lambda: active_in_program(app, title))
            check(active, "opened by %s, %r is found active on the accessibility bus (%.2f s later)"
                  % (way, title, after))
            if way == WAYS[0]:
                first_opening(kwin, pointer, program, process, app, title)
            check(wait_for(lambda: press_ok(app, title), 5), "OK pressed in %r" % title)
            check(wait_for(lambda: kwin.window(title, process.pid) is None, 5), "%r closes" % title)
            check(wait_for(lambda: (kwin.window(MAIN, process.pid) or {}).get("active"), 5),
                  "after %r (opened by %s) the main window is active" % (title, way))
            check(wait_for(lambda: focus_in_view(app), 5), "after %r (opened by %s) the focus is in the main "
                  "window's view (%s)" % (title, way, focus_in_view(app)))


def main():
    program = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="tamburek-kwin-wayland-")
    enable_accessibility()
    kwin = KWin(folder)
    pointer = FakeInput(SOCKET)
    env = kwin.client_env(os.environ)
    log = open(os.path.join(folder, "program.log"), "w+")
    process = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT, env=env)
    app = None
    try:
        main_window = wait_for(lambda: kwin.window(MAIN, process.pid), 20)
        if not check(main_window is not None, "the main window shows"):
            return summary()
        if native_on_wayland(program):
            check(not main_window["x11"], "it runs natively on Wayland")
            check(main_window["entry"] == ENTRY_ID, "KWin knows its desktop entry (%s)" % main_window["entry"])
        else:
            check(main_window["x11"], "with a Qt older than 6.8 it goes through KWin's XWayland")
            check(main_window["windowClass"] == STARTUP_WM_CLASS, "its window class names its desktop entry's "
                  "StartupWMClass (%s)" % main_window["windowClass"])
            check(tuple(main_window["frame"][:2]) == MAIN_PLACE, "the main window's frame at its designed place (%s)"
                  % main_window["frame"][:2])
        app = wait_for(lambda: find_app(os.path.basename(program), process.pid), 15)
        if not check(app is not None, "on the accessibility bus"):
            return summary()
        time.sleep(0.5)
        dialog_rounds(kwin, pointer, program, process, app)
    finally:
        stop(process)
        log.seek(0)
        output = log.read()
        check(output.strip() == "", "nothing on stderr (%r)" % output[:400])
        if app is not None:
            for start in (1, 2):
                bell_round(program, folder, start, lambda started: wait_for(lambda: kwin.window(MAIN, started.pid), 20),
                           lambda window, digit: click_in(pointer, window, DIGITS[digit], then=0), env=env)
            orca_round(program, folder, DIALOGS[0][1], env=env)
        pointer.close()
        kwin.stop()
        shutil.rmtree(folder, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
