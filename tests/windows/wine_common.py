# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Windows tests share: a session of their own (a private Xvfb, a
# fresh Wine prefix whose programs all run in Wine's own desktop filling that
# display, the bell counted there), the program installed by its setup, the
# tests' Windows tools (tests/windows/build-tools), screenshots read as pixels,
# and the checks' tally. Runs inside the Debian 13 root (scripts/cross-root).
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.dirname(HERE))
from processes import stop  # noqa: E402,F401
SCREEN = (1280, 1024)
DESKTOP = "suite"           # Wine's own desktop, in which every program of the prefix runs
MAIN = "TamburekPlus"
SETTINGS = " TamburekPlus  -  ustawienia programu"
ABOUT = "  O programie..."
HOME_PAGE = "https://www.tamburekplus.example/"

tally = {"passed": 0, "failed": 0}


def check(condition, what):
    tally["passed" if condition else "failed"] += 1
    print("ok:" if condition else "FAIL:", what, flush=True)
    return bool(condition)


def summary():
    print("%d passed, %d failed" % (tally["passed"], tally["failed"]), flush=True)
    return 1 if tally["failed"] else 0


def wait_for(probe, seconds=15, every=0.1):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(every)
    return probe()


def windows_path(path):
    """The Unix path as Wine's drive Z: (the Unix root) names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class BellListener:
    """The X display's bell, counted through XKB's BellNotify events (Wine rings it for MessageBeep), by a
    listener process of the test's own (tests/windows/bell_listener.py), one line per bell."""

    def __init__(self, env):
        self.process = subprocess.Popen(["python3", "-u", os.path.join(HERE, "bell_listener.py")], env=env,
                                        stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "listening":
            raise RuntimeError("the bell listener did not start")
        self.bells = []     # when each rang, on the monotonic clock
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for _ in self.process.stdout:
            self.bells.append(time.monotonic())

    def since(self, moment):
        return sum(1 for at in self.bells if at >= moment)

    def stop(self):
        stop(self.process)


class Picture:
    """A screenshot of the whole display (ImageMagick's import, silent: it rings the bell otherwise)."""

    def __init__(self, path, env):
        subprocess.run(["import", "-silent", "-window", "root", path], env=env, check=True, timeout=30)
        ppm = subprocess.run(["convert", path, "ppm:-"], capture_output=True, check=True, timeout=30).stdout
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.data = ppm[header.end():]
        self.path = path

    def pixel(self, px, py):
        i = (py * self.width + px) * 3
        return tuple(self.data[i:i + 3])

    def count(self, area, colour, near=40):
        """Pixels of the area (x, y, width, height) within a small distance of the colour."""
        left, top, width, height = area
        found = 0
        for py in range(max(top, 0), min(top + height, self.height)):
            for px in range(max(left, 0), min(left + width, self.width)):
                found += all(abs(a - b) < near for a, b in zip(self.pixel(px, py), colour))
        return found


def parse_fields(line):
    """key=value fields of a tool's line; quoted values keep their blanks, a=1,2,3,4 is a tuple."""
    fields = {}
    for key, quoted, plain in re.findall(r'(\w[\w-]*)=(?:"([^"]*)"|(\S+))', line):
        value = quoted if quoted or not plain else plain
        if re.fullmatch(r"-?\d+(,-?\d+){3}", value):
            value = tuple(int(v) for v in value.split(","))
        fields[key] = value
    return fields


class Element:
    """One line of uia_reader's tree: its control type, name, place and values."""

    def __init__(self, line):
        found = re.match(r'(?:root|element|polled-focus|event-focus) (\S+) "([^"]*)"', line)
        self.type, self.name = found.group(1), found.group(2)
        self.fields = parse_fields(line[found.end():])
        self.place = self.fields.get("at", (0, 0, 0, 0))
        self.flags = set(re.findall(r" (focused|offscreen|disabled)(?= |$)", line[found.end():]))
        self.focused = "focused" in self.flags
        self.line = line

    def centre(self):
        left, top, width, height = self.place
        return left + width // 2, top + height // 2


class WineSession:
    """A private Xvfb, a fresh prefix and Wine's own desktop, everything the tests start ended by PID."""

    def __init__(self, work):
        self.work = os.path.abspath(work)
        os.makedirs(self.work, exist_ok=True)
        self.processes = []
        self.xvfb = None
        self.tools = os.path.join(self.work, "tools")
        self.prefix = os.path.join(self.work, "prefix")
        self.env = None

    # Start and stop.
    def start(self):
        # A fresh prefix each run, whatever a run before left in the folder.
        shutil.rmtree(self.prefix, ignore_errors=True)
        subprocess.run([os.path.join(HERE, "build-tools"), self.tools], check=True)
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN,
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            display = ":" + numbers.readline().strip()
        self.env = dict(os.environ, DISPLAY=display, WINEPREFIX=self.prefix, WINEARCH="win64",
                        WINEDEBUG=os.environ.get("WINEDEBUG", "-all"),
                        # Neither Wine's .NET nor its HTML engine: not in Debian and not needed.
                        WINEDLLOVERRIDES="mscoree=;mshtml=")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.bell = BellListener(self.env)
        self.processes.append(self.bell.process)
        began = time.monotonic()
        self.run_wine(["wineboot", "-i"], timeout=120)
        self.wait_server()
        self.boot_seconds = time.monotonic() - began
        # Every program of the prefix in one desktop of Wine's own, filling the display, as on Windows.
        self.reg_add(r"HKCU\Software\Wine\Explorer", "Desktop", DESKTOP)
        self.reg_add(r"HKCU\Software\Wine\Explorer\Desktops", DESKTOP, "%dx%d" % SCREEN)
        self.add_faces()

    def stop(self):
        for process in reversed(self.processes):
            stop(process)
        if self.env:
            subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True, timeout=30)
        stop(self.xvfb)

    def __enter__(self):
        # Asked to end (a timeout, or a soak stopped by hand): end everything started here on the way out.
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    # Wine.
    def run_wine(self, args, timeout=60, env=None, check=False):
        with tempfile.TemporaryFile(dir=self.work) as out:
            result = subprocess.run(["wine", *args], env=env or self.env, stdout=out, stderr=subprocess.STDOUT,
                                    timeout=timeout)
            out.seek(0)
            result.stdout = out.read().decode("utf-8", "replace")
        if check and result.returncode != 0:
            raise RuntimeError("wine %s: exit %d: %s" % (args, result.returncode, result.stdout[-2000:]))
        return result

    def start_wine(self, args, log, env=None):
        process = subprocess.Popen(["wine", *args], env=env or self.env, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def wait_server(self):
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def reg_add(self, key, name, value, kind="REG_SZ"):
        self.run_wine(["reg", "add", key, "/v", name, "/t", kind, "/d", value, "/f"], check=True)

    def reg_default(self, key, value):
        self.run_wine(["reg", "add", key, "/ve", "/d", value, "/f"], check=True)

    def add_faces(self):
        """The designed faces' stand-ins, registered as Windows registers its fonts (scripts/windows/windows-faces
        says why), where that script is."""
        faces = os.path.join(PROJECT, "scripts", "windows", "windows-faces")
        if not os.access(faces, os.X_OK):
            self.faces = False
            return
        fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
        subprocess.run([faces, fonts], check=True)
        for name, file in [("Times New Roman", "times"), ("Times New Roman Bold", "timesbd"),
                           ("Times New Roman Italic", "timesi"), ("Times New Roman Bold Italic", "timesbi"),
                           ("Arial", "arial"), ("Arial Bold", "arialbd"), ("Arial Italic", "ariali"),
                           ("Arial Bold Italic", "arialbi")]:
            self.reg_add(r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts", name + " (TrueType)",
                         file + ".ttf")
        self.faces = True

    def c_drive(self, windows):
        """The Unix path of a C: path."""
        return os.path.join(self.prefix, "drive_c", *windows[3:].split("\\"))

    # The tests' own tools.
    def tool(self, *args, timeout=60):
        """uia_reader's lines."""
        # Into a file, not a pipe: Wine's services that a run may start keep a pipe open long after.
        with tempfile.TemporaryFile(dir=self.work) as out:
            subprocess.run(["wine", os.path.join(self.tools, "uia_reader.exe"), *args], env=self.env,
                           stdout=out, stderr=subprocess.DEVNULL, timeout=timeout)
            out.seek(0)
            return out.read().decode("utf-8", "replace").splitlines()

    def windows(self):
        """The shown top-level windows by title: their frame, client area, enabled and front states."""
        found = {}
        for line in self.tool("windows"):
            if line.startswith("window "):
                fields = parse_fields(line)
                found.setdefault(fields["title"], fields)
        return found

    def tree(self, title):
        return [Element(line) for line in self.tool("tree", title) if line.startswith(("root ", "element "))]

    def follow_focus(self, seconds):
        """uia_reader following the focus for that long: a FocusFollower."""
        return FocusFollower(self, seconds)

    def register_browser(self, log):
        """The default browser for web addresses: url_recorder, which writes each address it gets to log."""
        recorder = windows_path(os.path.join(self.tools, "url_recorder.exe"))
        command = '"%s" "%s" "%%1"' % (recorder, windows_path(log))
        # Windows reads a user's choice from HKCU's classes first; Wine 10's HKEY_CLASSES_ROOT is the machine's
        # classes alone, where its own winebrowser stands: the recorder goes to both.
        for classes in (r"HKCU\Software\Classes", r"HKLM\Software\Classes"):
            for scheme in ("http", "https"):
                key = r"%s\%s" % (classes, scheme)
                self.reg_default(key, "URL:%s" % scheme)
                self.reg_add(key, "URL Protocol", "")
                self.reg_default(key + r"\shell\open\command", command)

    # Input through the X display, in which Wine's desktop stands at (0, 0).
    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, capture_output=True, timeout=10)

    def click(self, place, button="1"):
        # No --sync: it waits for ever where the pointer already is.
        self.xdotool("mousemove", str(place[0]), str(place[1]))
        time.sleep(0.15)
        self.xdotool("click", button)

    def key(self, *keys):
        for key in keys:
            self.xdotool("key", key)
            time.sleep(0.15)

    def picture(self, name):
        return Picture(os.path.join(self.work, name), self.env)


class FocusFollower:
    """The focus-changed events of UI Automation as uia_reader prints them, read as they come."""

    def __init__(self, session, seconds):
        self.path = os.path.join(session.work, "focus-%d.log" % time.monotonic_ns())
        with open(self.path, "w") as log:
            self.process = subprocess.Popen(["wine", os.path.join(session.tools, "uia_reader.exe"), "focus",
                                             str(seconds)], env=session.env, stdout=log, stderr=subprocess.DEVNULL)
        session.processes.append(self.process)
        self.taken = wait_for(lambda: "handler added" in self.lines(), 20)

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as file:
            return file.read().splitlines()

    def events(self):
        return [Element(line) for line in self.lines() if line.startswith("event-focus ")]

    def stop(self):
        stop(self.process)


class Installation:
    """The program installed by its setup, silently (/S) unless other options are given; under Wine the user is
    an administrator, so the setup's default is for all users."""

    def __init__(self, session, setup, options=("/S",)):
        self.session = session
        result = session.run_wine([setup, *options], timeout=180)
        session.wait_server()
        self.exit_code = result.returncode
        # The user's or all users' Start menu, as the setup chose (under Wine the user is an administrator).
        drive = os.path.join(session.prefix, "drive_c")
        self.shortcuts = [os.path.join(folder, name) for folder, _, names in os.walk(drive) for name in names
                          if name.lower().endswith(".lnk") and "tamburek" in name.lower()
                          and "Start Menu" in folder]
        self.folder = next((os.path.dirname(os.path.join(folder, name))
                            for folder, _, names in os.walk(os.path.join(session.prefix, "drive_c"))
                            for name in names if name.lower() == "tamburekplus.exe"), None)

    def start(self, log, env=None):
        """The program from its Start-menu shortcut, as the shell starts it (start.exe opens the .lnk)."""
        return self.session.start_wine(["start", "/unix", self.shortcuts[0]], log, env)

    def uninstall(self):
        uninstaller = os.path.join(self.folder, "uninstall.exe")
        result = self.session.run_wine([uninstaller, "/S"], timeout=120)
        # The uninstaller copies itself away and runs from there: wait until its folder is gone.
        wait_for(lambda: not os.path.exists(uninstaller), 60, every=0.5)
        self.session.wait_server()
        return result.returncode
