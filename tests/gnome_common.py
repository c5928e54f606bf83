# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A GNOME Shell session of the test's own, headless (no GPU, a virtual monitor):
# its runtime folder, home, settings and system bus in a private folder, stopped
# with the test. The session has its own session bus (settings, accessibility
# bus, started with the session's folders) and, since the shell needs one, a
# private dbus-daemon standing in for the system bus, and the desktop portal
# (tests/portal_common.py). The test's window-report extension
# (tests/gnome-extension) tells where the shell put each window.
import glob
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

from atspi_common import stop
from bell_common import PrivatePulse
from portal_common import Portal

HERE = os.path.dirname(os.path.abspath(__file__))
EXTENSION = "windows@tamburekplus.example"
TITLE_BAR = 37              # the height of the shell's title bars at scale 1

SYSTEM_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy>
</busconfig>
"""


# The report's imports and entry point in the two forms GNOME Shell loads: ES
# modules from GNOME 45 on, the older imports object before.
MODULE_FORM = ("import Gio from 'gi://Gio';\nimport GLib from 'gi://GLib';\nimport Shell from 'gi://Shell';\n"
               "import * as Main from 'resource:///org/gnome/shell/ui/main.js';\n"
               "import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';\n",
               "export default class WindowReport extends Extension {\n"
               "    enable() { start(); }\n    disable() { end(); }\n}\n")
IMPORTS_FORM = ("const { Gio, GLib, Shell } = imports.gi;\nconst Main = imports.ui.main;\n",
                "function init() {\n    return { enable: start, disable: end };\n}\n")


def shell_version():
    """The installed GNOME Shell's major version."""
    words = subprocess.run(["gnome-shell", "--version"], capture_output=True, text=True).stdout.split()
    return int(words[-1].split(".")[0])


def x_sockets_folder():
    """The folder of the X servers' sockets, as a booted system has it (made by systemd-tmpfiles, writable by
    all, sticky). Where nothing has made it yet (a container, a root made with debootstrap, before any X
    server ran), mutter makes it itself through its umask (1755), starts Xwayland once and refuses the folder
    at every later start ("not writable"), so a second GNOME session would not start."""
    folder = "/tmp/.X11-unix"
    try:
        os.mkdir(folder)
    except FileExistsError:
        return
    os.chmod(folder, 0o1777)


def install_extension(folder):
    """The window report, in the form and for the version of the installed shell."""
    version = shell_version()
    head, entry = MODULE_FORM if version >= 45 else IMPORTS_FORM
    source = os.path.join(HERE, "gnome-extension", EXTENSION)
    os.makedirs(folder)
    with open(os.path.join(source, "report.js")) as body, open(os.path.join(folder, "extension.js"), "w") as out:
        out.write(head + body.read() + entry)
    with open(os.path.join(source, "metadata.json")) as meta:
        metadata = json.load(meta)
    metadata["shell-version"] = [str(version)]
    with open(os.path.join(folder, "metadata.json"), "w") as out:
        json.dump(metadata, out)


class GnomeShell:
    def __init__(self, width, height, scale=1, desktop_entry=None, icon=None, x11=False, sound=False):
        """On its own Wayland display (headless) or, with x11, as the window manager of the X display in DISPLAY;
        with sound, beside a sound server of its own (tests/bell_common.py)."""
        self.folder = tempfile.mkdtemp(prefix="tamburek-gnome-")
        self.processes = []
        self.pulse = None
        self.portal = None
        self.x_per_unit = 1
        try:
            self.begin(width, height, scale, desktop_entry, icon, x11)
            if sound:
                self.pulse = PrivatePulse(self.folder)
        except BaseException:
            self.stop()
            raise

    def begin(self, width, height, scale, desktop_entry, icon, x11):
        display = os.environ.get("DISPLAY") if x11 else None
        paths = {name: os.path.join(self.folder, name) for name in ("run", "home", "config", "data", "cache")}
        for path in paths.values():
            os.mkdir(path, 0o700)
        # The session's own folders for everything the shell and the programs read or write.
        os.environ.update(XDG_RUNTIME_DIR=paths["run"], HOME=paths["home"], XDG_CONFIG_HOME=paths["config"],
                          XDG_DATA_HOME=paths["data"], XDG_CACHE_HOME=paths["cache"],
                          XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_TYPE="x11" if x11 else "wayland",
                          XDG_SESSION_DESKTOP="gnome")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"):
            os.environ.pop(name, None)
        self.runtime = paths["run"]
        self.data = paths["data"]
        # Started after the folders are set: the services it starts (settings, accessibility) inherit them.
        session_bus = os.path.join(self.folder, "session_bus")
        self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + session_bus],
                   "session-bus.log")
        self.wait(lambda: os.path.exists(session_bus), "the session bus")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + session_bus
        bus = os.path.join(self.folder, "system_bus")
        with open(os.path.join(self.folder, "system.conf"), "w") as conf:
            conf.write(SYSTEM_BUS % bus)
        self.start(["dbus-daemon", "--config-file=" + conf.name, "--nofork", "--nopidfile"], "system-bus.log")
        self.wait(lambda: os.path.exists(bus), "the private system bus")
        os.environ["DBUS_SYSTEM_BUS_ADDRESS"] = "unix:path=" + bus

        install_extension(os.path.join(self.data, "gnome-shell", "extensions", EXTENSION))
        self.gsettings("org.gnome.shell", "enabled-extensions", "['%s']" % EXTENSION)
        # Qt programs join the accessibility bus only where the desktop has it on.
        self.gsettings("org.gnome.desktop.interface", "toolkit-accessibility", "true")
        # No animations: the overview, shown at the start, is gone at once (on a slow machine its fade
        # takes seconds at scale 2, and the pointer reaches no window meanwhile).
        self.gsettings("org.gnome.desktop.interface", "enable-animations", "false")
        # The monitor's scale, set before the shell lays the monitor out.
        self.gsettings("org.gnome.desktop.interface", "scaling-factor", str(scale))

        if desktop_entry:
            self.install_desktop_entry(desktop_entry, icon)
        self.configure_portal(paths["config"])

        self.log_path = os.path.join(self.folder, "shell.log")
        if x11:
            os.environ["DISPLAY"] = display
            self.shell = self.start(["gnome-shell", "--x11", "--display=" + display], "shell.log")
            self.wait(lambda: os.path.exists(self.report_path()), "GNOME Shell")
        else:
            x_sockets_folder()
            self.shell = self.start(["gnome-shell", "--headless", "--wayland", "--virtual-monitor",
                                     "%dx%d" % (width, height)], "shell.log")
            self.wait(lambda: os.path.exists(self.report_path()) and self.x_display(), "GNOME Shell")
            os.environ["WAYLAND_DISPLAY"] = "wayland-0"
            os.environ["DISPLAY"] = self.x_display()
            os.environ["XAUTHORITY"] = (glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*")) or [""])[0]
        # GNOME's settings daemon tells X programs the scale, as in a real session.
        self.start(["/usr/libexec/gsd-xsettings"], "gsd-xsettings.log")
        self.wait(lambda: "Xft.dpi" in subprocess.run(["xprop", "-root", "RESOURCE_MANAGER"], capture_output=True,
                                                      text=True).stdout, "GNOME's X settings")
        if scale > 1:
            self.x_per_unit = self.x_pixels_per_unit(width, scale)
            self.wait_for_scaled_frames(scale)
        self.portal = Portal(dict(os.environ))
        if not self.portal.answers():
            raise RuntimeError("the session's desktop portal did not answer; its logs are in " + self.folder)

    def configure_portal(self, config):
        """GNOME's choice of portal backends, less remote control. From GNOME 50 on XWayland hands the X
        pointer and keys that a program makes up (the test's xdotool) to the remote-control portal, which
        waits for a person to allow it in a dialog; without that portal they reach the X programs as before.
        A device's own input never goes that way."""
        folder = os.path.join(config, "xdg-desktop-portal")
        os.makedirs(folder)
        with open(os.path.join(folder, "gnome-portals.conf"), "w") as conf:
            conf.write("[preferred]\ndefault=gnome;gtk;\norg.freedesktop.impl.portal.RemoteDesktop=none\n")

    def x_pixels_per_unit(self, width, scale):
        """X pixels per unit of the shell's places. From GNOME 47 on (Debian 13) the shell lays the screen out
        in logical pixels by default (scale-monitor-framebuffer), while XWayland keeps the screen's pixels
        for programs that scale themselves (xwayland-native-scaling); before, both counted the screen's."""
        features = subprocess.run(["gsettings", "get", "org.gnome.mutter", "experimental-features"],
                                  capture_output=True, text=True).stdout
        stage = width // scale if "scale-monitor-framebuffer" in features else width
        root = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True, check=True).stdout
        return int(re.search(r"Width: (\d+)", root).group(1)) // stage

    def wait_for_scaled_frames(self, scale):
        """The shell frames X windows at the session's scale only once it has heard the settings daemon; a
        window framed before keeps its frame's size and loses its client's bottom to the grown title bar.
        In a real session programs start later: here a window standing in for one shows when that is so."""
        probe = subprocess.Popen(["xmessage", "-name", "tamburek-probe", "probe"], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)

        def title_bar():
            # By its class: from GNOME 44 on the frame's own window bears the client's title too.
            ids = subprocess.run(["xdotool", "search", "--classname", "^tamburek-probe$"],
                                 capture_output=True, text=True).stdout.split()
            extents = subprocess.run(["xprop", "-id", ids[0], "_NET_FRAME_EXTENTS"] if ids else ["true"],
                                     capture_output=True, text=True).stdout.split("=")[-1].split(",")
            return int(extents[2]) if len(extents) == 4 else 0

        try:
            self.wait(lambda: title_bar() >= TITLE_BAR * scale, "the shell's frames at scale %d" % scale)
        finally:
            stop(probe)

    def start(self, command, log):
        process = subprocess.Popen(command, stdout=open(os.path.join(self.folder, log), "w"),
                                   stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def wait(self, probe, what, seconds=30):
        deadline = time.monotonic() + seconds
        while not probe():
            if time.monotonic() > deadline:
                raise RuntimeError("%s did not start; its logs are in %s" % (what, self.folder))
            time.sleep(0.1)

    def gsettings(self, schema, key, value):
        subprocess.run(["gsettings", "set", schema, key, value], check=True)

    def log(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    def x_display(self):
        """The X display the shell's XWayland serves (the shell says which it took)."""
        found = re.search(r"Using public X11 display (:\d+)", self.log())
        return found.group(1) if found else None

    def report_path(self):
        return os.path.join(self.runtime, "tamburek-windows.json")

    def windows(self):
        try:
            with open(self.report_path()) as report:
                return json.load(report)
        except (OSError, ValueError):
            return []

    def overview_shown(self):
        """Whether the activities overview shows (or fades out), taking the pointer's clicks; true until the
        shell has said."""
        try:
            with open(os.path.join(self.runtime, "tamburek-shell.json")) as report:
                return json.load(report)["overview"]
        except (OSError, ValueError, KeyError):
            return True

    def window(self, title, pid=None):
        """The window's report, its frame in X pixels."""
        for window in self.windows():
            if window["title"] == title and (pid is None or window["pid"] == pid):
                window["frame"] = [value * self.x_per_unit for value in window["frame"]]
                return window
        return None

    def screenshot(self, path):
        """The whole screen as the shell shows it, as a PNG at path; false where the shell wrote none."""
        shot = os.path.join(self.runtime, "tamburek-screenshot.png")
        if os.path.exists(shot):
            os.remove(shot)
        open(os.path.join(self.runtime, "tamburek-screenshot.request"), "w").close()
        deadline = time.monotonic() + 10
        while not os.path.exists(shot):
            if time.monotonic() > deadline:
                return False
            time.sleep(0.1)
        shutil.move(shot, path)
        return True

    def install_desktop_entry(self, entry, icon=None):
        """The program's desktop entry (and icon) where a user's installation puts them."""
        applications = os.path.join(self.data, "applications")
        os.makedirs(applications, exist_ok=True)
        shutil.copy(entry, applications)
        if icon:
            icons = os.path.join(self.data, "icons", "hicolor", "256x256", "apps")
            os.makedirs(icons, exist_ok=True)
            shutil.copy(icon, os.path.join(icons, os.path.basename(entry)[:-len(".desktop")] + ".png"))

    def stop(self):
        if self.pulse:
            self.pulse.stop()
        if self.portal:
            self.portal.stop()
        for process in reversed(self.processes):
            stop(process)
        if not os.environ.get("TAMBUREK_KEEP_SESSION"):
            shutil.rmtree(self.folder, ignore_errors=True)
