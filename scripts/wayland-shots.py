#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of the program on a Wayland desktop at scale 2 (a weston compositor
# of its own, headless): the main window in Qt's title bar, the settings dialog
# in its own small title bar, the about dialog with its logo drawn for the
# screen's pixels. The dialogs are opened over the accessibility bus, so this
# runs inside dbus-run-session.
#   scripts/wayland-shots.py PROGRAM OUTPUT-FOLDER
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))

from atspi_common import find_app, press_menu_item, wait_for  # noqa: E402
from wayland_native import DIALOGS, MAIN_TITLE, press_ok  # noqa: E402
from weston_common import Weston, crop  # noqa: E402

SCALE = 2


def shoot(weston, window, target):
    time.sleep(1)
    shot = weston.screenshot("screen.png")
    crop(shot, tuple(SCALE * v for v in window["rect"]), target)
    print(target)


def main():
    program, out = sys.argv[1], sys.argv[2]
    weston = Weston("headless", 1024 * SCALE, 768 * SCALE, SCALE)
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=weston.client_env(QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        shoot(weston, weston.window(MAIN_TITLE, 20), os.path.join(out, "wayland-scale2-main.png"))
        app = wait_for(lambda: find_app(os.path.basename(program)))
        for (item, title), name in zip(DIALOGS, ("wayland-scale2-settings.png", "wayland-scale2-about.png")):
            press_menu_item(program, item)
            shoot(weston, weston.window(title), os.path.join(out, name))
            wait_for(lambda: press_ok(app, title), 5)
            wait_for(lambda: weston.window(title, 0) is None, 10)
    finally:
        process.terminate()
        process.wait(10)
        weston.stop()


if __name__ == "__main__":
    main()
