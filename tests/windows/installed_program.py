#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole Windows program as a user gets it: installed by its setup (/S) into
# a fresh Wine prefix, started from its Start-menu shortcut in Wine's own
# desktop on a private Xvfb (tests/windows/wine_common.py), driven with the X
# pointer and keys. Checked: the designed picture on the screen (by pixels, at
# the places UI Automation gives); digit clicks and keys change it and each
# rings Windows' beep once (Wine's X bell); the settings and about dialogs open
# modal at their designed places and take the keys (Escape closes the about
# dialog; the settings dialog, whose only way out is OK, stays open, and Tab
# takes its focus to OK, as UI Automation's focus events tell); the logo and
# link hand the home page to the browser registered in the prefix for web
# addresses, with the debug line in the debug log; the uninstaller leaves no
# file, shortcut or registry key. Then the same setup for the user alone
# (/CurrentUser): the user's folders and key, a start from the user's Start
# menu, and again nothing left after the uninstaller. Runs inside the Debian 13
# root.
#   tests/windows/installed_program.py SETUP.exe WORK_FOLDER
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_common import (ABOUT, HOME_PAGE, MAIN, SETTINGS, Installation, WineSession, check,  # noqa: E402
                         summary, wait_for, windows_path)

MAIN_PLACE = (157, 101)     # the main window's frame, as designed
DIALOG_OFFSET = (8, 37)     # each dialog's frame from the main window's
CLIENT_SIZE = (770, 555)    # the main window's client area below its menu bar
MAROON = (0x80, 0x00, 0x00)
RED = (0xff, 0x00, 0x00)
BLACK = (0x00, 0x00, 0x00)
BLUE = (0x00, 0x00, 0xff)
# In the main window's area below the menu bar: the arrowhead and the big number's cell.
ARROWHEAD = (710, 492, 26, 24)
NUMBER_CELL = (341, 51, 45, 80)
# In the dialogs' client areas: OK, the about dialog's logo and link.
SETTINGS_OK = (25 + 68, 245 + 22)
ABOUT_OK = (277 + 55, 318 + 14)
LOGO = (308 + 24, 239 + 20)
LINK = (275 + 58, 282 + 12)


def offset(origin, place):
    return origin[0] + place[0], origin[1] + place[1]


class Program:
    """The started program, read through uia_reader: its windows and its main window's tree."""

    def __init__(self, session):
        self.session = session

    def main_tree(self):
        return self.session.tree(MAIN)

    def elements(self, kind, name=None):
        return [e for e in self.main_tree() if e.type == kind and (name is None or e.name == name)]

    def circles(self):
        return len(self.elements("Image"))

    def view_origin(self):
        """The top left of the main window's client area below the menu bar, on the screen."""
        client = self.session.windows()[MAIN]["client"]
        menus = self.elements("MenuBar")
        top = menus[0].place[1] + menus[0].place[3] if menus else client[1]
        return client[0], top


def check_picture(session, program, what):
    """The main window's designed picture: light, red digits, the arrowhead, maroon circles, the big number."""
    picture = session.picture(what.replace(" ", "-") + ".png")
    origin = program.view_origin()
    check(min(picture.pixel(origin[0] + 2, origin[1] + 2)) >= 200, what + ": the background is light")
    digits = {e.name: e for e in program.elements("Text") if re.fullmatch("[0-6]", e.name)}
    check(sorted(digits) == list("0123456"), what + ": the digits 0 to 6 are shown (%s)" % sorted(digits))
    reds = {name: picture.count(e.place, RED) for name, e in sorted(digits.items())}
    check(all(count >= 10 for count in reds.values()), what + ": every digit is red (red pixels %s)" % reds)
    arrow = picture.count(offset(origin, ARROWHEAD[:2]) + ARROWHEAD[2:], BLACK)
    check(arrow >= 100, what + ": the arrowhead is black (%d pixels)" % arrow)
    circles = [e for e in program.elements("Image")]
    centres = [picture.pixel(*e.centre()) for e in circles]
    check(circles and all(all(abs(a - b) < 8 for a, b in zip(c, MAROON)) for c in centres),
          what + ": %d circles, each maroon at its centre (%s)" % (len(circles), centres))
    number = picture.count(offset(origin, NUMBER_CELL[:2]) + NUMBER_CELL[2:], BLACK, near=100)
    check(number > 100, what + ": the big number is printed (%d dark pixels)" % number)
    return picture


def check_places(session):
    windows = session.windows()
    main = windows.get(MAIN)
    if not check(main is not None, "the main window is shown"):
        return None
    # Qt counts Windows' invisible resize borders left, right and below as outside the frame's place; Wine draws
    # those borders visibly, so the designed left is the client area's and the designed top the frame's.
    place = (main["client"][0], main["frame"][1])
    check(place == MAIN_PLACE, "the main window stands at %s (frame %s, client area %s)"
          % (place, main["frame"], main["client"]))
    return main


def check_dialog(session, program, title, item, ok_place, what):
    """Opened by its menu item: in front, modal, at its place."""
    main = session.windows()[MAIN]
    session.click(program.elements("MenuItem", item)[0].centre())
    shown = wait_for(lambda: session.windows().get(title), 10)
    if not check(shown, what + " dialog opens from its menu item"):
        return None
    windows = session.windows()
    dialog, main = windows[title], windows[MAIN]
    check(dialog["front"] == "1", what + " dialog is the window in front")
    check(main["enabled"] == "0" and dialog["owner"] == MAIN, what + " dialog is modal over the main window")
    place = (dialog["frame"][0] - main["frame"][0], dialog["frame"][1] - main["frame"][1])
    check(place == DIALOG_OFFSET, what + " dialog's frame is %s from the main window's (%s)"
          % (place, dialog["frame"][:2]))
    return dialog


def close_by_keys(session, title, ok_place, what):
    session.key("Escape")
    closed = wait_for(lambda: title not in session.windows(), 5)
    check(closed, what + " dialog takes the keys: Escape closes it")
    if not closed:
        client = session.windows()[title]["client"]
        session.click(offset(client, ok_place))
        wait_for(lambda: title not in session.windows(), 5)


def settings_keys(session):
    """OK is the settings dialog's only way out: Escape leaves it open; Tab takes the focus to OK, space presses it."""
    session.key("Escape")
    time.sleep(1)
    check(SETTINGS in session.windows(), "Escape leaves the settings dialog open")
    follower = session.follow_focus(60)
    path = []
    for _ in range(30):
        session.key("Tab")
        time.sleep(0.5)
        events = follower.events()
        if events and (not path or path[-1] != (events[-1].type, events[-1].name)):
            path.append((events[-1].type, events[-1].name))
        if path and path[-1] == ("Button", "OK"):
            break
    follower.stop()
    check(path and path[-1] == ("Button", "OK"), "the settings dialog takes the keys: Tab takes the focus through "
          "it to OK (%s)" % [name for _, name in path])
    session.key("space")
    closed = wait_for(lambda: SETTINGS not in session.windows(), 5)
    check(closed, "space on OK closes the settings dialog")
    if not closed:
        session.click(offset(session.windows()[SETTINGS]["client"], SETTINGS_OK))
        wait_for(lambda: SETTINGS not in session.windows(), 5)


def digit_round(session, program, picture_before):
    """Each of three digit clicks and two keys: the circles follow, one beep each."""
    for digit in (2, 3, 4):
        label = program.elements("Text", str(digit))[0]
        began = time.monotonic()
        session.click(label.centre())
        changed = wait_for(lambda: program.circles() == digit, 5)
        time.sleep(1.0)
        check(changed, "a click on the digit %d shows %d circles (%d)" % (digit, digit, program.circles()))
        check(session.bell.since(began) == 1, "a click on the digit %d rings one beep (%d)"
              % (digit, session.bell.since(began)))
    for key, expected in (("Right", 5), ("Left", 4)):
        began = time.monotonic()
        session.key(key)
        changed = wait_for(lambda: program.circles() == expected, 5)
        time.sleep(1.0)
        check(changed, "the key %s shows %d circles (%d)" % (key, expected, program.circles()))
        check(session.bell.since(began) == 1, "the key %s rings one beep (%d)" % (key, session.bell.since(began)))
    check_picture(session, program, "after the digits")


def links_round(session, program, urls, debug_log):
    """The logo and the link each start the registered browser with the home page; the debug line is written."""
    if check_dialog(session, program, ABOUT, "   o programie", ABOUT_OK, "the about"):
        close_by_keys(session, ABOUT, ABOUT_OK, "the about")
    # Again, for the logo and the link: the browser they start takes the front, as a browser does.
    dialog = check_dialog(session, program, ABOUT, "   o programie", ABOUT_OK, "the about")
    if not dialog:
        return
    picture = session.picture("about.png")
    client = dialog["client"]
    check(min(picture.pixel(client[0] + 3, client[1] + 3)) >= 200, "the about dialog is light")
    tree = session.tree(ABOUT)
    texts = [e for e in tree if e.type == "Edit"]
    links = [e for e in tree if e.type == "Hyperlink"]
    ink = picture.count(texts[0].place, BLACK, near=60) if texts else 0
    check(ink >= 300, "the about dialog's text is printed in black (%d pixels)" % ink)
    blue = picture.count(links[0].place, BLUE, near=60) if links else 0
    check(blue >= 20, "the link is blue (%d pixels)" % blue)
    for number, (what, place) in enumerate((("logo", LOGO), ("link", LINK)), 1):
        session.click(offset(client, place))
        started = wait_for(lambda: len(read_lines(urls)) >= number, 15)
        got = read_lines(urls)
        check(started and got[-1] == HOME_PAGE, "the %s hands %s to the default browser (it got %s)"
              % (what, HOME_PAGE, got))
        # Wine shows each debug string once as OutputDebugStringW (then again as its ANSI copy and exception).
        lines = [line for line in read_lines(debug_log)
                 if "OutputDebugStringW" in line and "Path=" in line and "Params=" in line]
        check(len(lines) == number, "the %s writes the debug line Path=... Params=... (%d such lines)"
              % (what, len(lines)))
        if lines:
            print("   ", lines[-1][:300])
    session.click(offset(client, ABOUT_OK))
    check(wait_for(lambda: ABOUT not in session.windows(), 5), "the about dialog's OK closes it")


def read_lines(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            return [line.rstrip("\n") for line in file]
    except FileNotFoundError:
        return []


def prefix_files(session):
    drive = os.path.join(session.prefix, "drive_c")
    found = set()
    for folder, _, names in os.walk(drive):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), drive))
    return found


# The program's key among the installed apps, in a registry export.
UNINSTALL_KEY = r"\\Uninstall\\[^\\]*tamburek[^\\]*\]$"
# What Wine itself changes in a prefix as programs run, whatever they are.
WINE_OWN = re.compile(r"(^|/)(Temp|temp)/|^windows/(logs|Installer)/|/AppData/Local/Microsoft/Windows/|"
                      r"\\Software\\Wine\\|\\MuiCache|\\Explorer\\|\\Fonts\]|\\Uninstall\]$", re.I)


def registry(session, name):
    """The registry's keys and values, one line each (wine reg export of HKLM and HKCU)."""
    entries = set()
    # Where a setup writes; the hardware keys change under Wine's display driver by themselves.
    for root in (r"HKLM\Software", r"HKCU\Software"):
        path = os.path.join(session.work, "%s-%s.reg" % (name, root.split("\\")[0]))
        session.run_wine(["reg", "export", root, windows_path(path), "/y"], timeout=120)
        with open(path, encoding="utf-16", errors="replace") as file:
            key = ""
            for line in file.read().splitlines():
                if line.startswith("["):
                    key = line
                    entries.add(key)
                elif key and line.startswith(('"', "@=")):
                    entries.add(key + " " + line.split("=", 1)[0])
    return entries


def uninstall_round(session, installation, files_before, keys_before):
    code = installation.uninstall()
    check(code == 0, "uninstall.exe /S ends with 0 (%d)" % code)
    files_after = prefix_files(session)
    left = sorted(f for f in files_after - files_before if not WINE_OWN.search(f))
    check(not left, "the uninstaller leaves no file or shortcut (%d left: %s)" % (len(left), left[:10]))
    keys_after = registry(session, "after")
    new = sorted(k for k in keys_after - keys_before if not WINE_OWN.search(k))
    check(not new, "the uninstaller leaves no registry key or value (%d left: %s)" % (len(new), new[:10]))
    named = sorted(k for k in keys_after if "tamburek" in k.lower())
    check(not named, "no key names the program any more (%s)" % named[:10])


def per_user_round(session, setup, files_before, keys_before):
    """Installed for the user alone (/CurrentUser, what a user without administrator rights gets): the user's
    own folders and key, the program starts from the user's Start menu, and the uninstaller leaves nothing."""
    installation = Installation(session, setup, ("/S", "/CurrentUser"))
    user = os.path.join("drive_c", "users")
    check(installation.exit_code == 0, "the setup /S /CurrentUser ends with 0 (%d)" % installation.exit_code)
    places = [os.path.relpath(p, session.prefix) for p in installation.shortcuts + [installation.folder or ""]]
    check(len(installation.shortcuts) == 1 and all(p.startswith(user) for p in places),
          "for the user alone: the shortcut and the program in the user's folders (%s)" % places)
    keys = [k for k in registry(session, "per-user") if re.search(UNINSTALL_KEY, k, re.I)]
    check(keys and all(k.startswith("[HKEY_CURRENT_USER") for k in keys),
          "for the user alone: the installed apps' entry under HKCU (%s)" % keys)
    if not (installation.shortcuts and installation.folder):
        return
    with open(os.path.join(session.work, "program-per-user.log"), "w") as log:
        installation.start(log)
        check(wait_for(lambda: MAIN in session.windows(), 30, every=0.3),
              "for the user alone: the program starts from the user's Start-menu shortcut")
        session.run_wine(["taskkill", "/IM", "tamburekplus.exe"], timeout=30)
        wait_for(lambda: MAIN not in session.windows(), 15)
    uninstall_round(session, installation, files_before, keys_before)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__ if __doc__ else "usage: installed_program.py SETUP.exe WORK_FOLDER")
    setup, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    began = time.monotonic()
    with WineSession(work) as session:
        urls = os.path.join(work, "browser.log")
        session.register_browser(urls)
        files_before, keys_before = prefix_files(session), registry(session, "before")

        installation = Installation(session, setup)
        check(installation.exit_code == 0, "the setup /S ends with 0 (%d)" % installation.exit_code)
        check(installation.shortcuts, "the setup puts a shortcut in the Start menu (%s)"
              % [os.path.relpath(s, session.prefix) for s in installation.shortcuts])
        check(installation.folder, "the program is installed (%s)" % installation.folder)
        if not (installation.shortcuts and installation.folder):
            return summary()
        uninstall_keys = [k for k in registry(session, "installed") if re.search(UNINSTALL_KEY, k, re.I)]
        check(uninstall_keys, "the setup enters the program in the installed apps (%s)" % uninstall_keys)

        debug_log = os.path.join(work, "program-debug.log")
        env = dict(session.env, WINEDEBUG="warn+seh")     # OutputDebugString's lines on stderr
        with open(debug_log, "w") as log:
            started = time.monotonic()
            installation.start(log, env)
            program = Program(session)
            shown = wait_for(lambda: MAIN in session.windows(), 30, every=0.3)
            print("    the main window shown %.1f s after the shortcut was opened" % (time.monotonic() - started))
            if check(shown, "the program starts from its Start-menu shortcut") and check_places(session):
                time.sleep(2)
                check(session.bell.since(started) == 1, "the start rings one beep (%d)"
                      % session.bell.since(started))
                client = session.windows()[MAIN]["client"]
                origin = program.view_origin()
                size = (client[2], client[1] + client[3] - origin[1])
                check(size == CLIENT_SIZE, "the main window's area below its menu bar is %dx%d" % size)
                before = check_picture(session, program, "at the start")
                digit_round(session, program, before)

                settings = check_dialog(session, program, SETTINGS, "Ustawienia", SETTINGS_OK, "the settings")
                if settings:
                    # A click on the main window meanwhile changes nothing there and leaves the dialog in front.
                    circles = program.circles()
                    session.click(program.elements("Text", "1")[0].centre())
                    time.sleep(1)
                    check(program.circles() == circles and session.windows().get(SETTINGS, {}).get("front") == "1",
                          "a click on the main window under the settings dialog changes nothing")
                    settings_keys(session)
                    check(program.circles() == circles and session.windows()[MAIN]["enabled"] == "1",
                          "after the settings dialog the main window is enabled again, unchanged")
                links_round(session, program, urls, debug_log)
            session.run_wine(["taskkill", "/IM", "tamburekplus.exe"], timeout=30)
            wait_for(lambda: MAIN not in session.windows(), 15)
        uninstall_round(session, installation, files_before, keys_before)
        per_user_round(session, setup, files_before, keys_before)
    print("    %.0f s in all" % (time.monotonic() - began))
    return summary()


if __name__ == "__main__":
    sys.exit(main())
