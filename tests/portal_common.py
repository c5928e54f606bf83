# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop portal of a test's GNOME or Plasma session, as those desktops run
# it: the session bus starts the portal, and the portal the desktop's own
# backend, on the first question. As the desktops' session managers do, the
# session first tells the bus where its displays are, so that a backend started
# later shows its windows there. The portal is asked once before the program
# starts (in a real session it runs long before), and its processes are stopped
# with the session.
import os
import signal
import subprocess
import time

from gi.repository import GLib

# What GNOME's and Plasma's session managers give the services the bus starts.
SESSION_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE")
# The bus names of the portal's own processes (the desktop's shell may own a portal name too: not its).
PORTAL_NAMES = ("org.freedesktop.portal.", "org.freedesktop.impl.portal.")
BUS = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")


def call(env, destination, path, method, *arguments):
    """A method call on the session bus in env, as gdbus prints its answer; None where it failed."""
    done = subprocess.run(["gdbus", "call", "--session", "--timeout", "25", "--dest", destination,
                           "--object-path", path, "--method", method, *arguments],
                          capture_output=True, text=True, env=env)
    return done.stdout.strip() if done.returncode == 0 else None


class Portal:
    def __init__(self, env):
        """Starts the portal of the session whose bus and desktop variables env has."""
        self.env = env
        variables = {name: env[name] for name in SESSION_VARIABLES if env.get(name)}
        call(env, BUS[0], BUS[1], BUS[2] + ".UpdateActivationEnvironment",
             GLib.Variant("a{ss}", variables).print_(False))
        # The colour scheme the desktop prefers: answered by the desktop's backend, through the portal.
        began = time.monotonic()
        self.scheme = call(env, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                           "org.freedesktop.portal.Settings.Read", "org.freedesktop.appearance", "color-scheme")
        print("the session's desktop portal: colour scheme %s, after %.1f s" % (self.scheme, time.monotonic() - began))
        self.pids = self.processes()

    def answers(self):
        return self.scheme is not None

    def processes(self):
        """The processes that own the portal's names on the session bus now."""
        names = call(self.env, BUS[0], BUS[1], BUS[2] + ".ListNames") or ""
        pids = set()
        for name in names.replace("'", " ").replace(",", " ").split():
            if name.startswith(PORTAL_NAMES):
                owner = call(self.env, BUS[0], BUS[1], BUS[2] + ".GetConnectionUnixProcessID", name)
                if owner:
                    pids.add(int(owner.strip("(),").split()[-1]))
        return pids

    def stop(self):
        """Ends the portal's processes (those started since too): asked first, then killed."""
        pids = self.pids | self.processes()
        for pid in pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and any(os.path.exists("/proc/%d" % pid) for pid in pids):
            time.sleep(0.1)
        for pid in pids:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
