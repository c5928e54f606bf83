#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on Plasma's Wayland session: a kwin_wayland of the test's own,
# headless (a virtual output, no GPU) with XWayland, in a private folder, inside
# dbus-run-session. KWin's own scripting reports its windows (into its log).
# The program runs natively on Wayland there, carries its desktop entry's id,
# and each dialog, opened over the accessibility bus, stands over the main
# window (its centre inside the main window's frame, the main window's menu in
# view); with a dialog open the main window's slider refuses a value sent over
# the bus, and so does the other dialog's menu item; after OK the main window
# is active with the focus in its view. Beside a private sound server
# (tests/with-pulse.sh) the bell is heard at the start and for three moves of
# the number line, on two starts one after the other: the test has no pointer
# on a Wayland compositor, so the slider is set over the accessibility bus,
# which sounds as a click on a digit does. Orca speaks the program
# (tests/orca_common.py). The installed kwin_wayland carries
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

from atspi_common import (active_in_program, centre_inside, check, enable_accessibility, find_app, focus_in_view,
                          menu_item_refused, press_menu_item, press_ok, slider_of, slider_refuses_a_value, stop,
                          summary, wait_for)
from bell_common import bell_round
from orca_common import orca_round

MAIN = "TamburekPlus"
DIALOGS = [("Ustawienia", " TamburekPlus  -  ustawienia programu"), ("o programie", "  O programie...")]
ENTRY_ID = "example.tamburekplus.TamburekPlus"
CLIENT_BELOW_MENU = 555     # the main window's client area below its menu bar
# KWin 6 calls the list windowList and the X11 window's id x11WindowId (KWin 5: clientList, windowId).
REPORT = """var windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (var i = 0; i < windows.length; i++) {
    var w = windows[i], f = w.frameGeometry;
    print("WINDOW " + JSON.stringify({title: w.caption, pid: w.pid, frame: [f.x, f.y, f.width, f.height],
        active: w.active, entry: w.desktopFileName,
        x11: !!(w.windowId || w.x11WindowId)}));
}
print("REPORTED %d");
"""


class KWin:
    def __init__(self, folder):
        self.folder = folder
        self.binary = os.path.join(folder, "kwin_wayland")
        shutil.copy("/usr/bin/kwin_wayland", self.binary)   # the copy carries no file capability
        self.log_path = os.path.join(folder, "kwin.log")
        self.process = subprocess.Popen([self.binary, "--virtual", "--xwayland", "--socket", "wayland-tamburek",
                                         "--width", "1280", "--height", "1024"],
                                        stdout=open(self.log_path, "w"), stderr=subprocess.STDOUT)
        self.reports = 0
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "wayland-tamburek")
        if not wait_for(lambda: os.path.exists(socket), 20):
            raise RuntimeError("kwin_wayland did not start: " + self.log())
        time.sleep(1)

    def log(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    def windows(self):
        """Every window KWin manages, as its script reports them."""
        self.reports += 1
        script = os.path.join(self.folder, "report-%d.js" % self.reports)
        with open(script, "w") as out:
            out.write(REPORT % self.reports)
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
        if not wait_for(lambda: "REPORTED %d" % self.reports in self.log(), 5):
            return []
        found = []
        for line in self.log().split("REPORTED %d" % (self.reports - 1))[-1].splitlines():
            if "WINDOW " in line:
                found.append(json.loads(line.split("WINDOW ", 1)[1]))
        return found

    def window(self, title, pid):
        # KWin shows a caption with its runs of blanks made one.
        for window in self.windows():
            if window["title"].split() == title.split() and window["pid"] == pid:
                return window
        return None

    def stop(self):
        stop(self.process)


def started_slider(kwin, program, process):
    """The number line's slider of a program started anew, once its main window shows."""
    if not wait_for(lambda: kwin.window(MAIN, process.pid), 20):
        return None
    return slider_of(wait_for(lambda: find_app(os.path.basename(program), process.pid), 15))


def main():
    program = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="tamburek-kwin-wayland-")
    enable_accessibility()
    kwin = KWin(folder)
    env = dict(os.environ, WAYLAND_DISPLAY="wayland-tamburek", XDG_CURRENT_DESKTOP="KDE",
               XDG_SESSION_TYPE="wayland")
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("DISPLAY", None)
    log = open(os.path.join(folder, "program.log"), "w+")
    process = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT, env=env)
    app = None
    try:
        main_window = wait_for(lambda: kwin.window(MAIN, process.pid), 20)
        if not check(main_window is not None, "the main window shows"):
            return summary()
        check(not main_window["x11"], "it runs natively on Wayland")
        check(main_window["entry"] == ENTRY_ID, "KWin knows its desktop entry (%s)" % main_window["entry"])
        app = wait_for(lambda: find_app(os.path.basename(program), process.pid), 15)
        if not check(app is not None, "on the accessibility bus"):
            return summary()
        for item, title in DIALOGS:
            press_menu_item(program, item)
            dialog = wait_for(lambda: kwin.window(title, process.pid), 10)
            if not check(dialog is not None, "%r opens" % title):
                continue
            main_window = kwin.window(MAIN, process.pid)
            frame = dialog["frame"]
            check(centre_inside(frame, main_window["frame"]), "%r over the main window, its centre inside the main "
                  "window's frame (%s in %s)" % (title, frame, main_window["frame"]))
            menu_bottom = main_window["frame"][1] + main_window["frame"][3] - CLIENT_BELOW_MENU
            check(frame[1] >= menu_bottom, "%r leaves the main window's menu in view" % title)
            check(dialog["active"], "%r is the active window" % title)
            check(wait_for(lambda: active_in_program(app, title), 5),
                  "the program takes %r for the active window (its own title bar shows the active look)" % title)
            check(slider_refuses_a_value(app),
                  "with %r open the main window's slider refuses a value sent over the bus" % title)
            other_item, other_title = next(dialog for dialog in DIALOGS if dialog[1] != title)
            check(menu_item_refused(program, other_item, lambda: kwin.window(other_title, process.pid)),
                  "with %r open the menu item %r pressed over the bus opens nothing" % (title, other_item))
            check((kwin.window(title, process.pid) or {}).get("active"),
                  "after what the bus sent %r is still the active window" % title)
            check(wait_for(lambda: press_ok(app, title), 5), "OK pressed in %r" % title)
            check(wait_for(lambda: kwin.window(title, process.pid) is None, 5), "%r closes" % title)
            check(wait_for(lambda: (kwin.window(MAIN, process.pid) or {}).get("active"), 5),
                  "after %r the main window is active" % title)
            check(wait_for(lambda: focus_in_view(app), 5), "after %r the focus is in the main window's view (%s)"
                  % (title, focus_in_view(app)))
    finally:
        stop(process)
        log.seek(0)
        output = log.read()
        check(output.strip() == "", "nothing on stderr (%r)" % output[:400])
        if app is not None:
            for start in (1, 2):
                bell_round(program, folder, start, lambda started: started_slider(kwin, program, started),
                           lambda slider, digit: slider.set_current_value(digit), env=env,
                           action="slider move")
            orca_round(program, folder, DIALOGS[0][1], env=env)
        kwin.stop()
        shutil.rmtree(folder, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
