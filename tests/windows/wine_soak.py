#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The soak on Windows' desktop as Wine gives it: the program installed by its
# setup into a prefix of the soak's own and started from its folder there
# in Wine's own desktop on a private Xvfb (tests/windows/wine_common.py),
# then driven for a chosen time with random real input through the X display:
# clicks anywhere in its windows (left and right), its menu items and digits,
# and the keys a child presses, Alt+F4 among them. After every action it
# checks that the program still runs (a crash otherwise: Wine's crash dialog is
# off, so a crash ends the program with its code), that its main window's
# thread answers within a second as Windows asks before it calls a window "not
# responding" (a hang otherwise), and that an open dialog is the window in front
# within a second. A program closed as a user closes it (exit 0) is started
# again. Its resident memory (the Wine process's) is taken each minute; a run of
# the program that grows by more than 20 MiB from its second minute to its end
# is a problem. The browser that the about dialog starts is the tests'
# recorder. Run by scripts/soak --desktop wine, inside the Debian 13 root.
#   tests/windows/wine_soak.py SETUP.exe MINUTES FOLDER [SEED]
import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_common import ABOUT, MAIN, SETTINGS, Installation, WineSession, wait_for  # noqa: E402
from processes import resident_kib  # noqa: E402

KEYS = ("Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next", "space", "Return",
        "Escape", "alt", "alt+F4")
DIALOGS = {SETTINGS: "settings", ABOUT: "about"}
GROWTH_KIB = 20 * 1024


def program_pids(prefix):
    """The Unix processes of tamburekplus.exe in this prefix alone."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as file:
                command = file.read().lower()
            with open("/proc/%s/environ" % entry, "rb") as file:
                environment = file.read().split(b"\0")
        except OSError:
            continue
        if b"tamburekplus.exe" in command and ("WINEPREFIX=" + prefix).encode() in environment:
            found.append(int(entry))
    return found


class WineSoak:
    def __init__(self, session, installation, seed, folder):
        self.session = session
        self.installation = installation
        self.random = random.Random(seed)
        self.folder = folder
        self.counts = {}
        self.history = []
        self.problems = []
        self.starts = 0
        self.runs = []      # per start of the program: its resident memory each minute, in KiB
        self.launcher = None

    def start(self):
        self.starts += 1
        log = open(os.path.join(self.folder, "program-%d.log" % self.starts), "w")
        # The installed program itself, not its shortcut: wine then ends with it, with its exit code (start.exe
        # opening a shortcut cannot wait for what the shortcut starts).
        self.launcher = self.session.start_wine([os.path.join(self.installation.folder, "tamburekplus.exe")], log)
        if not wait_for(lambda: MAIN in self.session.windows(), 60, every=0.5):
            raise RuntimeError("the program did not start (start %d)" % self.starts)
        self.pid = wait_for(lambda: (program_pids(self.session.prefix) or [None])[0], 10)
        self.runs.append([])
        self.run_began = time.monotonic()
        time.sleep(1)

    def problem(self, what, windows=None):
        shown = sorted(windows if windows is not None else self.session.windows())
        what += "; windows shown: %s; the last actions: %s" % (shown, ", ".join(self.history[-5:]))
        self.problems.append("%.0f s: %s" % (time.monotonic() - self.began, what))
        print("PROBLEM:", self.problems[-1], flush=True)

    # The actions.
    def click(self):
        windows = self.session.windows()
        ours = [title for title in windows if title in (MAIN,) + tuple(DIALOGS)]
        if not ours:
            return
        title = self.random.choice(sorted(ours))
        left, top, width, height = windows[title]["frame"]
        place = (left + self.random.randrange(width), top + self.random.randrange(height))
        button = self.random.choice(("1", "1", "1", "3"))
        self.history.append("click %s at %d,%d in %r" % (button, place[0], place[1], title.strip()))
        self.session.click(place, button)

    def key(self):
        key = self.random.choice(KEYS)
        self.history.append("key " + key)
        self.session.key(key)

    def control(self):
        """A click on a menu item or a digit of the main window, where a child clicks most."""
        targets = [e for e in self.session.tree(MAIN) if e.type in ("MenuItem", "Text", "RadioButton", "Button")
                   and "offscreen" not in e.flags]
        if targets:
            target = self.random.choice(targets)
            self.history.append("click on %s %r" % (target.type, target.name.strip()))
            self.session.click(target.centre())

    # The checks after each action.
    def check(self):
        if self.launcher.poll() is not None:
            code = self.launcher.returncode
            if code == 0:       # closed as a user closes it (Alt+F4 on the main window)
                self.counts["closed by the user"] = self.counts.get("closed by the user", 0) + 1
            else:
                self.problem("the program ended (exit %s)" % code, windows=[])
            return False
        windows = self.session.windows()
        if MAIN not in windows:
            # Closed by the user, on its way out; or gone without ending.
            if not wait_for(lambda: self.launcher.poll() is not None, 30):
                self.problem("the main window is gone but the program has not ended 30 s later", windows)
                self.session.run_wine(["taskkill", "/F", "/IM", "tamburekplus.exe"], timeout=30)
                self.launcher.wait(30)
            return self.check()
        answer = self.session.tool("answers", MAIN, "1000")
        if answer != ["answered"]:
            self.problem("the main window did not answer within a second (%s)" % answer, windows)

        def dialog_settled():
            shown = self.session.windows()
            return all(t not in DIALOGS for t in shown) or any(t in DIALOGS and w["front"] == "1"
                                                               for t, w in shown.items())
        if not wait_for(dialog_settled, 1, every=0.2):
            shown = self.session.windows()
            dialogs = [t for t in shown if t in DIALOGS]
            front = [t for t, w in shown.items() if w["front"] == "1"]
            if dialogs:
                self.problem("the %s dialog is open but not in front (in front: %r)"
                             % (DIALOGS[dialogs[0]], front), shown)
        return True

    def run(self, minutes):
        self.began = time.monotonic()
        deadline = self.began + minutes * 60
        self.start()
        actions = [("pointer click", self.click, 4), ("key", self.key, 4), ("click on a control", self.control, 2)]
        names = [a[0] for a in actions for _ in range(a[2])]
        table = {a[0]: a[1] for a in actions}
        while time.monotonic() < deadline:
            minute = int((time.monotonic() - self.run_began) // 60)
            if len(self.runs[-1]) <= minute:
                self.runs[-1].append(resident_kib(self.pid) if self.pid else None)
            name = self.random.choice(names)
            try:
                table[name]()
            except Exception as error:      # a window gone under the action, a tool that timed out
                self.history.append("%s failed: %s" % (name, error))
            self.counts[name] = self.counts.get(name, 0) + 1
            time.sleep(self.random.uniform(0.05, 0.3))
            if not self.check():
                self.start()
        self.runs[-1].append(resident_kib(self.pid) if self.pid else None)
        for number, run in enumerate(self.runs, 1):
            taken = [kib for kib in run if kib]
            if len(taken) >= 4 and taken[-1] > taken[1] + GROWTH_KIB:
                self.problems.append("start %d: the resident memory grew from %d KiB (second minute) to %d KiB"
                                     % (number, taken[1], taken[-1]))


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: tests/windows/wine_soak.py SETUP.exe MINUTES FOLDER [SEED]")
    setup, minutes, folder = os.path.abspath(sys.argv[1]), float(sys.argv[2]), os.path.abspath(sys.argv[3])
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else int(time.time())
    browser_log = os.path.join(folder, "browser-starts.log")
    with WineSession(os.path.join(folder, "session")) as session:
        session.register_browser(browser_log)
        # A crash ends the program with its code, not in Wine's crash dialog.
        session.reg_add(r"HKCU\Software\Wine\WineDbg", "ShowCrashDialog", "0", kind="REG_DWORD")
        installation = Installation(session, setup)
        if installation.exit_code != 0 or not installation.shortcuts:
            sys.exit("the setup failed (exit %d)" % installation.exit_code)
        soak = WineSoak(session, installation, seed, folder)
        soak.run(minutes)
    browsers = sum(1 for _ in open(browser_log)) if os.path.exists(browser_log) else 0
    print("seed %d, %.1f minutes on Wine's own desktop (Wine 10, Windows 10 as Wine reports it)" % (seed, minutes))
    done = {name: count for name, count in soak.counts.items() if name != "closed by the user"}
    print("actions: %d (%s)" % (sum(done.values()), ", ".join("%s %d" % item for item in sorted(done.items()))))
    print("program starts: %d (closed by the user %d times); browser starts: %d"
          % (soak.starts, soak.counts.get("closed by the user", 0), browsers))
    for number, run in enumerate(soak.runs, 1):
        print("memory of start %d each minute (MiB): %s"
              % (number, " ".join("%.0f" % (kib / 1024) if kib else "-" for kib in run)))
    print("problems: %d" % len(soak.problems))
    for problem in soak.problems:
        print("  " + problem)
    return 1 if soak.problems else 0


if __name__ == "__main__":
    sys.exit(main())
