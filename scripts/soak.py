#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the program with random real input for a chosen time and reports what
# went wrong: the pointer and keys as a user's devices give them, and actions
# through the accessibility bus (menu items, the slider's value, buttons'
# presses). Run by scripts/soak on one of three desktops, each with the
# accessibility bus and a private sound server:
#   openbox  X11 under openbox, in scripts/soak's private display and D-Bus
#            session; the input through the X display (xdotool);
#   gnome    a headless GNOME Shell session of the soak's own
#            (tests/gnome_common.py), the program through the session's
#            XWayland as it goes there by itself; the input through XWayland;
#   kwin     a headless kwin_wayland of the soak's own (tests/kwin_wayland.py),
#            the program by its own route there (natively on Wayland from
#            Qt 6.8, through KWin's XWayland before); the input through KWin's
#            fake-input protocol (tests/kwin_fake_input.py).
# After every action it checks that the program still runs (a crash or a
# sanitizer report otherwise), that it answers the accessibility bus within a
# second (a hang otherwise), and that a dialog that is open is the desktop's
# active window within a second. A program closed as a user closes it (Alt+F4
# where the desktop has that key) is started again. A browser that the about
# dialog would start is a stub that counts its starts.
#   scripts/soak.py PROGRAM MINUTES FOLDER DESKTOP [SEED]
import os
import random
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
from atspi_common import Atspi, descendants, enable_accessibility, find_app, stop, wait_for  # noqa: E402
from processes import resident_kib  # noqa: E402
from gnome_common import GnomeShell, shell_version  # noqa: E402
from kwin_fake_input import FakeInput  # noqa: E402
from kwin_wayland import SOCKET, KWin  # noqa: E402
from x11_desktop import client_place  # noqa: E402

MAIN = "TamburekPlus"
# By their titles with each run of blanks made one, as KWin shows a caption.
DIALOGS = {"TamburekPlus - ustawienia programu": "settings", "O programie...": "about"}
MENU_ITEMS = ("Ustawienia", "o programie")
KEYS = ("Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next", "space", "Return",
        "Escape", "alt", "alt+F4")
BUS_TIMEOUT_MS = 1000
# What ./test.sh --sanitize gives the programs (it says why).
LSAN_OPTIONS = "suppressions=%s:print_suppressions=0:use_ld_allocations=0:use_tls=0" % os.path.join(
    HERE, "..", "tests", "lsan.supp")


def plain(title):
    return " ".join(title.split())


def x(*command):
    return subprocess.run(["xdotool", *command], capture_output=True, text=True, timeout=10).stdout.strip()


class XDisplay:
    """The program's windows and the input through the X display in DISPLAY."""
    name = "X11 under openbox"
    asan_options = ""

    def __init__(self, folder):
        pass

    def windows(self, pid):
        """The program's shown windows: {id: (title, (x, y, width, height), active)}."""
        active = x("getactivewindow")
        found = {}
        for wid in x("search", "--onlyvisible", "--pid", str(pid)).split():
            out = x("getwindowgeometry", "--shell", wid)
            values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
            corner = client_place(wid)
            if corner is None:
                continue
            place = corner + tuple(int(values.get(key, 0)) for key in ("WIDTH", "HEIGHT"))
            found[wid] = (plain(x("getwindowname", wid)), place, wid == active)
        return found

    def click(self, px, py, button):
        x("mousemove", str(px), str(py))
        x("click", button)

    def key(self, key):
        x("key", key)

    def program_env(self, env):
        return env

    def ready(self):
        pass

    def alive(self):
        return True

    def stop(self):
        pass


class Gnome(XDisplay):
    """A GNOME Shell session of the soak's own, the program through its XWayland."""
    name = "GNOME Shell %d's Wayland session, the program through XWayland"
    # libxkbcommon-x11 reads XWayland's key names past their end, as the suite's GNOME tests say.
    asan_options = ":strict_string_checks=0"

    def __init__(self, folder):
        self.shell = GnomeShell(1600, 1280, sound=True)
        self.name = self.name % shell_version()

    def ready(self):
        # The activities overview shown at the start takes the pointer's clicks until it has gone.
        wait_for(lambda: not self.shell.overview_shown(), 10)

    def alive(self):
        return self.shell.shell.poll() is None

    def stop(self):
        self.shell.stop()


class KWinWayland:
    """A kwin_wayland of the soak's own, the program by its own route, the input through fake input."""
    name = "KWin's Wayland session, the program by its own route"
    # Whole stacks for the leak check: what Mesa's EGL driver keeps (tests/lsan.supp) is found by its
    # callers, the driver itself being unloaded by the end and without frame pointers to follow.
    asan_options = ":fast_unwind_on_malloc=0"

    def __init__(self, folder):
        self.kwin = KWin(folder)
        self.input = FakeInput(SOCKET)

    def program_env(self, env):
        return self.kwin.client_env(env)

    def windows(self, pid):
        return {index: (plain(w["title"]), tuple(w["client"]), w["active"])
                for index, w in enumerate(self.kwin.windows()) if w["pid"] == pid}

    def click(self, px, py, button):
        self.input.click(px, py, button)

    def key(self, key):
        self.input.key(key)

    def ready(self):
        pass

    def alive(self):
        return self.kwin.process.poll() is None

    def stop(self):
        self.input.close()
        self.kwin.stop()


DESKTOPS = {"openbox": XDisplay, "gnome": Gnome, "kwin": KWinWayland}


def accessibility_bus():
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], capture_output=True, text=True).stdout
    return reply.split('"')[1]


def bus_name_of(address, pid):
    names = subprocess.run(["dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"],
                           capture_output=True, text=True).stdout
    for name in re.findall(r'string "(:[0-9.]+)"', names):
        owner = subprocess.run(["dbus-send", "--bus=" + address, "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                                "string:" + name], capture_output=True, text=True).stdout.split()
        if owner and owner[-1] == str(pid):
            return name
    return None


def answers_within_a_second(address, name):
    """Whether the program's main thread answers the accessibility bus within a second."""
    result = subprocess.run(["dbus-send", "--bus=" + address, "--print-reply",
                             "--reply-timeout=%d" % BUS_TIMEOUT_MS, "--dest=" + name,
                             "/org/a11y/atspi/accessible/root", "org.freedesktop.DBus.Properties.Get",
                             "string:org.a11y.atspi.Accessible", "string:ChildCount"],
                            capture_output=True, text=True)
    return result.returncode == 0


class Soak:
    def __init__(self, program, folder, seed, desktop):
        self.program = program
        self.folder = folder
        self.desktop = desktop
        self.random = random.Random(seed)
        self.counts = {}
        self.history = []
        self.problems = []
        self.starts = 0
        self.process = None
        self.browser_log = os.path.join(folder, "browser-starts.log")
        stubs = os.path.join(folder, "bin")
        os.makedirs(stubs, exist_ok=True)
        for name in ("xdg-open", "x-www-browser", "sensible-browser"):
            path = os.path.join(stubs, name)
            with open(path, "w") as stub:
                stub.write("#!/bin/sh\necho \"%s $*\" >>'%s'\n" % (name, self.browser_log))
            os.chmod(path, 0o755)
        self.env = dict(os.environ, PATH=stubs + os.pathsep + os.environ["PATH"],
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                        ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:handle_abort=1:log_path=%s%s"
                        % (os.path.join(folder, "asan"), desktop.asan_options),
                        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=" + os.path.join(folder, "ubsan"),
                        LSAN_OPTIONS=LSAN_OPTIONS, QT_NO_XDG_DESKTOP_PORTAL="1")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env = desktop.program_env(self.env)

    def windows(self):
        return self.desktop.windows(self.process.pid)

    def titles(self):
        return [title for title, _, _ in self.windows().values()]

    def start(self):
        self.starts += 1
        log = open(os.path.join(self.folder, "program-%d.log" % self.starts), "w")
        self.process = subprocess.Popen([self.program], env=self.env, stdout=log, stderr=subprocess.STDOUT)
        pid = self.process.pid
        self.main = wait_for(lambda: MAIN in self.titles(), 30)
        self.app = wait_for(lambda: find_app(os.path.basename(self.program), pid), 30)
        self.address = accessibility_bus()
        self.name = wait_for(lambda: bus_name_of(self.address, pid), 10)
        if not (self.main and self.app and self.name):
            raise RuntimeError("the program did not start (start %d)" % self.starts)
        self.memory_at_start = wait_for(lambda: resident_kib(pid), 5)
        self.desktop.ready()
        time.sleep(1)

    def problem(self, what):
        shown = self.titles() if self.process.poll() is None else []
        what += "; windows shown: %s; the last actions: %s" % (sorted(shown), ", ".join(self.history[-5:]))
        self.problems.append("%.0f s: %s" % (time.monotonic() - self.began, what))
        print("PROBLEM:", self.problems[-1], flush=True)

    # The actions.
    def click(self):
        windows = self.windows()
        if not windows:
            return
        title, (left, top, width, height), _ = windows[self.random.choice(sorted(windows))]
        if width <= 0 or height <= 0:
            return
        place = (left + self.random.randrange(width), top + self.random.randrange(height))
        button = self.random.choice(("1", "1", "1", "3"))
        self.history.append("click %s at %d,%d in %r" % (button, place[0], place[1], title))
        self.desktop.click(place[0], place[1], button)

    def key(self):
        key = self.random.choice(KEYS)
        self.history.append("key " + key)
        self.desktop.key(key)

    def press_menu_item(self):
        for node in descendants(self.app):
            if node.get_role() == Atspi.Role.MENU_ITEM and node.get_name().strip() == self.random.choice(MENU_ITEMS):
                self.history.append("bus: menu item %r" % node.get_name().strip())
                node.do_action(0)
                return

    def set_slider(self):
        for node in descendants(self.app):
            if node.get_role() == Atspi.Role.SLIDER:
                value = self.random.randrange(7)
                self.history.append("bus: slider to %d" % value)
                node.set_current_value(value)
                return

    def press_button(self):
        buttons = [n for n in descendants(self.app) if n.get_role() in (
            Atspi.Role.PUSH_BUTTON, Atspi.Role.RADIO_BUTTON, Atspi.Role.CHECK_BOX)
            and n.get_state_set().contains(Atspi.StateType.SHOWING)]
        if buttons:
            button = self.random.choice(buttons)
            self.history.append("bus: press %r" % button.get_name())
            button.do_action(0)

    # The checks after each action.
    def check(self):
        if MAIN not in self.titles():
            # Closed as a user closes it (Alt+F4), where the sanitizer's leak check at the end takes a while;
            # or a window manager's moment between two maps.
            back = wait_for(lambda: self.process.poll() is not None or MAIN in self.titles(), 60)
            if not back:
                self.problem("the main window is gone but the program has not ended 60 s later")
                stop(self.process)
        if self.process.poll() is not None:
            if self.process.returncode == 0:   # closed as a user closes it (Alt+F4 on the main window)
                self.counts["closed by the user"] = self.counts.get("closed by the user", 0) + 1
            else:
                self.problem("the program ended (exit %s)" % self.process.returncode)
            return False
        if not answers_within_a_second(self.address, self.name):
            self.problem("the program did not answer the accessibility bus within a second")
        # A dialog that the last action closed may still be listed as it goes.
        def dialog_settled():
            windows = self.windows().values()
            return all(title not in DIALOGS for title, _, _ in windows) or any(
                active and title in DIALOGS for title, _, active in windows)
        if not wait_for(dialog_settled, 1):
            windows = self.windows().values()
            dialogs = [title for title, _, _ in windows if title in DIALOGS]
            active = [title for title, _, is_active in windows if is_active]
            if dialogs:
                self.problem("the %s dialog is open but not the active window (active: %r)"
                             % (DIALOGS[dialogs[0]], active))
        return True

    def run(self, minutes):
        self.began = time.monotonic()
        deadline = self.began + minutes * 60
        self.start()
        memory_first = self.memory_at_start
        actions = [("pointer click", self.click, 4), ("key", self.key, 4), ("menu item over the bus",
                   self.press_menu_item, 1), ("slider value over the bus", self.set_slider, 1),
                   ("button press over the bus", self.press_button, 2)]
        names = [a[0] for a in actions for _ in range(a[2])]
        table = {a[0]: a[1] for a in actions}
        self.memory = []   # the resident memory each minute, in KiB
        while time.monotonic() < deadline:
            minute = int((time.monotonic() - self.began) // 60)
            if len(self.memory) <= minute:
                self.memory.append(resident_kib(self.process.pid))
            name = self.random.choice(names)
            try:
                table[name]()
            except Exception as error:   # the tree changed under the action, or the bus timed out
                if "Did not receive a reply" in str(error):
                    self.problem("%s: no answer from the program (%s)" % (name, error))
            self.counts[name] = self.counts.get(name, 0) + 1
            time.sleep(self.random.uniform(0.05, 0.3))
            if not self.desktop.alive():
                self.problem("the desktop's compositor or window manager ended; the soak stops")
                break
            if not self.check():
                self.start()
        memory_last = resident_kib(self.process.pid)
        stop(self.process)
        return memory_first, memory_last


def main():
    program, minutes, folder, desktop_name = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else int(time.time())
    desktop = DESKTOPS[desktop_name](folder)
    try:
        enable_accessibility()
        soak = Soak(program, folder, seed, desktop)
        first, last = soak.run(minutes)
    finally:
        desktop.stop()
    reports = sorted(f for f in os.listdir(folder) if f.startswith(("asan", "ubsan")))
    browsers = sum(1 for _ in open(soak.browser_log)) if os.path.exists(soak.browser_log) else 0
    print("seed %d, %.1f minutes on %s" % (seed, minutes, desktop.name))
    done = {name: count for name, count in soak.counts.items() if name != "closed by the user"}
    print("actions: %d (%s)" % (sum(done.values()), ", ".join("%s %d" % item for item in sorted(done.items()))))
    print("program starts: %d (closed by the user %d times); browser starts asked: %d"
          % (soak.starts, soak.counts.get("closed by the user", 0), browsers))
    print("memory (resident): %s KiB at the first start, %s KiB at the end of the last" % (first, last))
    print("memory each minute (MiB): %s" % " ".join("%.0f" % (kib / 1024) if kib else "-" for kib in soak.memory))
    print("sanitizer reports: %s" % (", ".join(os.path.join(folder, r) for r in reports) or "none"))
    print("problems: %d" % len(soak.problems))
    for problem in soak.problems:
        print("  " + problem)
    return 1 if soak.problems or reports else 0


if __name__ == "__main__":
    sys.exit(main())
