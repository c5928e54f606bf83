#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a Wayland desktop: a weston compositor of the test's own,
# headless and without a GPU, beside an X display as a desktop with XWayland
# has. The program must choose Qt's Wayland platform by itself (from Qt 6.8 on;
# with an older Qt it must go to the X display by itself, and is then asked for
# Wayland by QT_QPA_PLATFORM for the rest: tests/qt_route.py), name its windows
# with its desktop entry's id, declare each dialog a child of the main window,
# write nothing to stderr, and show the same picture as on that X display. A
# headless compositor has no pointer, so the dialogs are opened and closed over
# the accessibility bus. Runs inside tests/with-display.sh (without a window
# manager) and dbus-run-session.
#   tests/wayland_native.py PROGRAM DESKTOP-ENTRY
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from atspi_common import Atspi, check, descendants, find_app, press_menu_item, press_ok, summary, wait_for
from qt_route import native_on_wayland
from weston_common import Weston, crop, differing_pixels, size

MAIN_TITLE = "TamburekPlus"
DIALOGS = [("Ustawienia", " TamburekPlus  -  ustawienia programu"), ("o programie", "  O programie...")]

def toplevels(trace):
    """Each toplevel the program created, in order: its id, parent id, title and app id. libwayland names
    objects interface@id in its trace before 1.23 (Debian 12), interface#id from 1.23 on (Debian 13)."""
    created = []
    current = {}
    for line in trace.splitlines():
        made = re.search(r"-> xdg_surface[@#]\d+\.get_toplevel\(new id xdg_toplevel[@#](\d+)\)", line)
        if made:
            current[made.group(1)] = {"id": made.group(1), "parent": None, "title": None, "app_id": None}
            created.append(current[made.group(1)])
            continue
        request = re.search(r"-> xdg_toplevel[@#](\d+)\.(set_parent|set_title|set_app_id)\((.*)\)", line)
        if request and request.group(1) in current:
            value = request.group(3)
            key = {"set_parent": "parent", "set_title": "title", "set_app_id": "app_id"}[request.group(2)]
            parent = re.match(r"xdg_toplevel[@#](\d+)", value)
            current[request.group(1)][key] = parent.group(1) if parent else value.strip('"')
    return created


def x_route_round(weston, program):
    """With a Qt older than 6.8 the program goes to the X display beside by itself, not to the compositor."""
    process = subprocess.Popen([program], stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               env=weston.client_env(x_display=True, XDG_SESSION_TYPE="wayland"))
    try:
        on_x = wait_for(lambda: subprocess.run(["xdotool", "search", "--name", "^TamburekPlus$"],
                                               capture_output=True).returncode == 0, 20)
        check(on_x, "with a Qt older than 6.8 the program chose the X display by itself")
        check(not any(w["title"] == MAIN_TITLE for w in weston.windows()), "and shows nothing on the Wayland screen")
    finally:
        process.terminate()
        process.wait(10)


def protocol_round(weston, program, entry_id, folder, route):
    trace_path = os.path.join(folder, "wayland-trace.txt")
    with open(trace_path, "w") as trace:
        process = subprocess.Popen([program], stderr=trace, stdout=subprocess.DEVNULL, env=weston.client_env(
            x_display=True, XDG_SESSION_TYPE="wayland", WAYLAND_DEBUG="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            **route))
    try:
        main = weston.window(MAIN_TITLE, 20)
        check(main is not None, "the main window is on the Wayland screen")
        check(main is not None and main["app_id"] == entry_id,
              "the compositor knows the main window by the desktop entry's id: %r" % (main or {}).get("app_id"))
        app = wait_for(lambda: find_app(os.path.basename(program)))
        check(app is not None, "the program is on the accessibility bus")
        menu_height = menu_bar_height(app) if app is not None else None
        for item, title in DIALOGS:
            press_menu_item(program, item)
            dialog = weston.window(title)
            check(dialog is not None, "%r opens on the Wayland screen" % title)
            check(dialog is not None and dialog["app_id"] == entry_id, "%r carries the desktop entry's id" % title)
            check(wait_for(lambda: press_ok(app, title), 5), "%r has its OK pressed" % title)
            check(wait_for(lambda: not any(w["title"] == title for w in weston.windows()), 10),
                  "%r closes with OK" % title)
    finally:
        process.terminate()
        process.wait(10)
    trace = open(trace_path).read()
    check("xdg_wm_base" in trace and "wl_compositor" in trace,
          "the program on Qt's Wayland platform, %s (XDG_SESSION_TYPE=wayland, an X display beside)"
          % ("asked for it" if route else "chosen by itself"))
    made = toplevels(trace)
    mains = [t for t in made if t["title"] == MAIN_TITLE]
    check(len(mains) == 1 and mains[0]["parent"] is None, "one main window, without a parent")
    check(all(t["app_id"] == entry_id for t in made),
          "every window's app_id is %r: %r" % (entry_id, sorted({t["app_id"] for t in made})))
    for _, title in DIALOGS:
        dialogs = [t for t in made if t["title"] == title]
        check(len(dialogs) == 1 and mains and dialogs[0]["parent"] == mains[0]["id"],
              "%r is declared a child of the main window: %r" % (title, dialogs))
    return menu_height


def menu_bar_height(app):
    """The menu bar's height: the machine's menu font decides it, not the design."""
    bars = [n for n in descendants(app) if n.get_role() == Atspi.Role.MENU_BAR]
    return bars[0].get_size().y if bars else None


def x11_picture(program, folder):
    """The main window's client area on the X display (no window manager) from the same build."""
    target = os.path.join(folder, "x11-main.png")
    script = ('"$0" 2>/dev/null & app=$!; id=$(xdotool search --sync --name "^TamburekPlus$" | head -n1); '
              'sleep 2; import -window "$id" "$1"; kill $app')
    subprocess.run(["sh", "-c", script, program, target], env=dict(os.environ, QT_QPA_PLATFORM="xcb"),
                   check=True, timeout=60)
    return target


def picture_round(weston, program, folder, menu_height, route):
    errors_path = os.path.join(folder, "stderr.txt")
    with open(errors_path, "w") as errors:
        process = subprocess.Popen([program], stderr=errors, stdout=subprocess.DEVNULL,
                                   env=weston.client_env(x_display=True, XDG_SESSION_TYPE="wayland", **route))
    try:
        main = weston.window(MAIN_TITLE, 20)
        check(main is not None and "opaque" in main, "the main window is on the screen")
        time.sleep(2)   # its first paint, the start-up beep
        shot = weston.screenshot("wayland-screen.png")
        ok = main is not None and "opaque" in main
        wayland = crop(shot, main["opaque"], os.path.join(folder, "wayland-main.png")) if ok else None
    finally:
        process.terminate()
        process.wait(10)
    errors = open(errors_path).read()
    check(errors == "", "nothing on stderr: %r" % errors[:500])
    if not wayland:
        return
    x11 = x11_picture(program, folder)
    designed = (770, 555 + (menu_height or 0))
    check(menu_height and size(wayland) == designed, "the client area is 770 x 555 under a menu bar %r high: %r"
          % (menu_height, size(wayland)))
    different = differing_pixels(wayland, x11) if size(wayland) == size(x11) else -1
    if not check(different == 0, "the client area on Wayland equals the X11 picture (%d pixels differ)" % different):
        for picture in (wayland, x11, shot):
            shutil.copy(picture, os.getcwd())
        print("pictures kept in", os.getcwd())


def main():
    program, entry = sys.argv[1], sys.argv[2]
    entry_id = os.path.basename(entry)[:-len(".desktop")]
    folder = tempfile.mkdtemp(prefix="tamburek-wayland-")
    weston = Weston("headless", 1280, 1024)
    route = {} if native_on_wayland(program) else {"QT_QPA_PLATFORM": "wayland"}
    try:
        if route:
            x_route_round(weston, program)
        menu_height = protocol_round(weston, program, entry_id, folder, route)
        picture_round(weston, program, folder, menu_height, route)
    finally:
        weston.stop()
        shutil.rmtree(folder, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
