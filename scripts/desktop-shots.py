#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program with its settings dialog open on the families' desktops, for the
# README: on GNOME's Wayland session (a GNOME Shell of the script's own,
# headless, as the tests start it) and under Plasma's window manager on X11 (a
# kwin_x11 of its own on the private X display of tests/with-display.sh, run
# without openbox). Each picture is the top of the screen down to below the
# main window.
#   scripts/desktop-shots.py gnome PROGRAM DESKTOP-ENTRY ICON OUTPUT-FOLDER
#   tests/with-display.sh 1280x1024 dbus-run-session -- scripts/desktop-shots.py kwin PROGRAM OUTPUT-FOLDER
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from atspi_common import stop, wait_for  # noqa: E402
from gnome_common import GnomeShell  # noqa: E402

MAIN = "TamburekPlus"
SETTINGS = " TamburekPlus  -  ustawienia programu"
SETTINGS_ITEM = (45, 9)     # in the main window's client area, with its menu bar
CLIENT_SIZE = (770, 574)    # the main window's client area with its menu bar


def crop(screen, out, bottom):
    subprocess.run(["convert", screen, "-crop", "x%d+0+0" % bottom, "+repage", out], check=True)


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "click", "1"], check=True)


def gnome(program, entry, icon, out):
    os.environ["PATH"] = os.path.dirname(os.path.abspath(program)) + os.pathsep + os.environ["PATH"]
    shell = GnomeShell(1280, 1024, desktop_entry=entry, icon=icon)
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        main = wait_for(lambda: (shell.window(MAIN, process.pid) or {}).get("focus") and shell.window(MAIN), 20)
        time.sleep(1.5)   # the overview, left at the start, has faded out
        x, y, width, height = main["frame"]
        click(x + (width - CLIENT_SIZE[0]) // 2 + SETTINGS_ITEM[0], y + height - CLIENT_SIZE[1] + SETTINGS_ITEM[1])
        wait_for(lambda: shell.window(SETTINGS, process.pid), 10)
        time.sleep(1)
        screen = os.path.join(shell.folder, "screen.png")
        if not shell.screenshot(screen):
            raise RuntimeError("GNOME Shell wrote no screenshot")
        crop(screen, os.path.join(out, "gnome-wayland-settings.png"), y + height + 24)
    finally:
        stop(process)
        shell.stop()


def kwin(program, out):
    folder = tempfile.mkdtemp(prefix="tamburek-kwin-shots-")
    manager = subprocess.Popen(["kwin_x11"], stdout=open(os.path.join(folder, "kwin.log"), "w"),
                               stderr=subprocess.STDOUT)
    process = None
    try:
        wait_for(lambda: "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                       capture_output=True, text=True).stdout, 20)
        process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid),
                                                  "--name", "^TamburekPlus$"], capture_output=True,
                                                 text=True).stdout.split(), 20)
        time.sleep(1.5)
        place = dict(line.split("=") for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", window[0]], capture_output=True, text=True).stdout.split())
        left, top = int(place["X"]), int(place["Y"])
        click(left + SETTINGS_ITEM[0], top + SETTINGS_ITEM[1])
        time.sleep(2)
        screen = os.path.join(folder, "screen.png")
        subprocess.run(["import", "-window", "root", screen], check=True)
        crop(screen, os.path.join(out, "plasma-x11-settings.png"), top + CLIENT_SIZE[1] + 24)
    finally:
        if process:
            stop(process)
        stop(manager)


if __name__ == "__main__":
    if sys.argv[1] == "gnome":
        gnome(*sys.argv[2:6])
    else:
        kwin(*sys.argv[2:4])
