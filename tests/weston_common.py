# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A weston compositor of the test's own (its runtime folder, socket and home in
# a private folder, stopped with the test), what it shows (its scene graph and
# screenshots, which its --debug switch allows) and pictures compared with
# ImageMagick.
import ctypes
import os
import re
import signal
import shutil
import subprocess
import tempfile
import time

# A top-level window's view: "View 3 (role xdg_toplevel, PID 9, surface ID 3, top-level window 'T' of A, 0x…"
# up to weston 14, "View 3-1-1 (role xdg_toplevel, PID 9, 'top-level window 'T' of A'):" from weston 16 on.
VIEW = re.compile(r"View [\d-]+ \(role xdg_toplevel, PID (\d+), (?:surface ID \d+, )?'?top-level window '(.*)' "
                  r"of (\S*?)(?:, 0x|'\):)")
PLACE = re.compile(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")
OPAQUE = re.compile(r"\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]")


def end_with_parent():
    """A weston whose test ended before it could stop it ends too: one whose X display has gone keeps half a
    core busy otherwise."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)   # PR_SET_PDEATHSIG


def rect(match):
    x1, y1, x2, y2 = (int(v) for v in match.groups())
    return (x1, y1, x2 - x1, y2 - y1)


class Weston:
    def __init__(self, backend, width, height, scale=1):
        self.folder = tempfile.mkdtemp(prefix="tamburek-weston-")
        self.runtime = os.path.join(self.folder, "run")
        self.home = os.path.join(self.folder, "home")
        os.mkdir(self.runtime, 0o700)
        os.mkdir(self.home)
        self.socket = "tamburek-wayland"
        self.log = open(os.path.join(self.folder, "weston.log"), "w")
        self.process = subprocess.Popen(
            ["weston", "--backend=%s-backend.so" % backend, "--use-pixman", "--socket=" + self.socket,
             "--width=%d" % width, "--height=%d" % height, "--scale=%d" % scale, "--idle-time=0", "--debug"],
            env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime, HOME=self.home),
            stdout=self.log, stderr=subprocess.STDOUT, preexec_fn=end_with_parent)
        deadline = time.monotonic() + 15
        while not os.path.exists(os.path.join(self.runtime, self.socket)) and time.monotonic() < deadline:
            time.sleep(0.05)
        if not os.path.exists(os.path.join(self.runtime, self.socket)):
            raise RuntimeError("weston did not start: " + open(self.log.name).read())
        # The desktop shell's panel is the sign that the compositor is ready for clients.
        deadline = time.monotonic() + 15
        while "panel for output" not in self.scene_graph() and time.monotonic() < deadline:
            time.sleep(0.1)

    def client_env(self, x_display=False, **extra):
        """What a client of this compositor runs with: Wayland, and the X display only if asked for
        (as a Wayland desktop with XWayland has both), never a chosen Qt platform."""
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket, HOME=self.home)
        if not x_display:
            env.pop("DISPLAY", None)
        env.pop("QT_QPA_PLATFORM", None)
        env["XDG_CURRENT_DESKTOP"] = "weston"   # whatever desktop the tests were started from
        env.update(extra)
        return env

    def scene_graph(self):
        done = subprocess.run(["weston-debug", "scene-graph"], env=self.client_env(), capture_output=True,
                              text=True, timeout=10)
        return done.stdout

    def windows(self):
        """The top-level windows on the screen: title, app id, place and opaque (client) area."""
        found = []
        lines = self.scene_graph().splitlines()
        for i, line in enumerate(lines):
            view = VIEW.search(line)
            if not view:
                continue
            window = {"pid": int(view.group(1)), "title": view.group(2), "app_id": view.group(3)}
            for detail in lines[i + 1:i + 4]:
                if PLACE.search(detail):
                    window["rect"] = rect(PLACE.search(detail))
                if OPAQUE.search(detail):
                    window["opaque"] = rect(OPAQUE.search(detail))
            found.append(window)
        return found

    def window(self, title, seconds=10):
        """The window once it stands still: the same place and client area in two readings."""
        deadline = time.monotonic() + seconds
        last = None
        while True:
            now = next((w for w in self.windows() if w["title"] == title), None)
            if now is not None and now == last:
                return now
            if time.monotonic() > deadline:
                return now
            last = now
            time.sleep(0.15)

    def screenshot(self, name):
        """The whole screen as a PNG in the private folder."""
        folder = tempfile.mkdtemp(dir=self.folder)
        subprocess.run(["weston-screenshooter"], env=self.client_env(), cwd=folder, check=True, timeout=20,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shot = os.path.join(folder, os.listdir(folder)[0])
        target = os.path.join(self.folder, name)
        os.replace(shot, target)
        return target

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def crop(picture, area, target):
    x, y, w, h = area
    subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", target], check=True)
    return target


def size(picture):
    out = subprocess.run(["identify", "-format", "%w %h", picture], capture_output=True, text=True, check=True)
    return tuple(int(v) for v in out.stdout.split())


def differing_pixels(first, second):
    """How many pixels of two pictures of one size differ."""
    done = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], capture_output=True, text=True)
    return int(float(done.stderr.split()[0]))


def darkest(picture, area):
    """The darkest grey level (0 black .. 1 white) in an area of a picture."""
    x, y, w, h = area
    out = subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                          "-colorspace", "Gray", "-format", "%[fx:minima]", "info:"],
                         capture_output=True, text=True, check=True)
    return float(out.stdout)
