#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the program's two routes on GNOME's Wayland session, in a headless
# session of its own (tests/gnome_common.py): through the session's XWayland (the
# program's own choice there) and natively (QT_QPA_PLATFORM=wayland). For each it
# prints where the shell puts the main window and both dialogs (in the shell's
# units: logical pixels where the shell lays out in logical ones), their parent,
# the desktop entry the shell matched, and the X window's width (the program
# draws at the screen's pixels where that is the frame's width times the
# scale); pictures of the screen go to OUTDIR. A fractional scale is set with
# GNOME 48's gdctl after the session starts. Needs ./test.sh's packages.
#   scripts/gnome-routes.py SCALE OUTDIR     (SCALE: 1, 2 or a fraction such as 1.5)
import json
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests"))
from atspi_common import find_app, press_menu_item, press_ok, stop, wait_for  # noqa: E402
from gnome_common import GnomeShell  # noqa: E402
from gnome_shell import DIALOGS, MAIN  # noqa: E402

PROGRAM = os.path.join(ROOT, "build", "app", "tamburekplus")


def set_fractional_scale(scale):
    shown = subprocess.run(["gdctl", "show"], capture_output=True, text=True, check=True).stdout
    monitor = re.search(r"Monitor (\S+)", shown).group(1)
    subprocess.run(["gdctl", "set", "--logical-monitor", "--primary", "--monitor", monitor, "--scale", str(scale)],
                   check=True)
    time.sleep(2)
    print("gdctl:", re.search(r"Scale: (\S+)", subprocess.run(["gdctl", "show"], capture_output=True,
                                                                text=True).stdout).group(0))


def in_units(shell, window):
    """The shell's own report of the window (GnomeShell.window gives X pixels)."""
    return window and dict(window, frame=[v // shell.x_per_unit for v in window["frame"]])


def measure(shell, route, scale, outdir):
    env = dict(os.environ)
    if route == "wayland":
        env["QT_QPA_PLATFORM"] = "wayland"
    process = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: shell.window(MAIN, process.pid), 20)
        time.sleep(2)
        found = {"main": in_units(shell, shell.window(MAIN, process.pid))}
        app = wait_for(lambda: find_app(os.path.basename(PROGRAM), process.pid), 15)
        shell.screenshot(os.path.join(outdir, "%s-%s-main.png" % (scale, route)))
        for item, title in DIALOGS:
            press_menu_item(PROGRAM, item)
            wait_for(lambda: shell.window(title, process.pid), 10)
            time.sleep(1.5)
            found[title] = in_units(shell, shell.window(title, process.pid))
            shell.screenshot(os.path.join(outdir, "%s-%s-%s.png" % (scale, route, item.replace(" ", "-"))))
            wait_for(lambda: press_ok(app, title), 5)
            wait_for(lambda: shell.window(title, process.pid) is None, 5)
        if route == "xcb":
            ids = subprocess.run(["xdotool", "search", "--all", "--pid", str(process.pid), "--name", "^TamburekPlus$"],
                                 capture_output=True, text=True).stdout.split()
            widths = [int(re.search(r"Width: (\d+)", subprocess.run(["xwininfo", "-id", i], capture_output=True,
                                                                    text=True).stdout).group(1)) for i in ids]
            found["x_window_width"] = max(widths, default=None)
        return found
    finally:
        stop(process)


def main():
    scale, outdir = float(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(outdir, exist_ok=True)
    os.environ["PATH"] = os.path.dirname(PROGRAM) + os.pathsep + os.environ["PATH"]
    whole = int(scale) if scale.is_integer() else 1
    shell = GnomeShell(1600 * whole, 1280 * whole, scale=whole,
                       desktop_entry=os.path.join(ROOT, "data", "example.tamburekplus.TamburekPlus.desktop"),
                       icon=os.path.join(ROOT, "resources", "icon.png"))
    try:
        if not scale.is_integer():
            set_fractional_scale(scale)
        print(json.dumps({route: measure(shell, route, scale, outdir) for route in ("xcb", "wayland")}, indent=1))
    finally:
        shell.stop()


if __name__ == "__main__":
    main()
