#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader switched on while the program runs, as a teacher does at a
# shared computer: the desktop's accessibility bus runs but is off when the
# program starts (as on GNOME before the screen reader is first switched on),
# and is switched on afterwards. The program must then be on the bus, with its
# controls, without a restart. Runs inside tests/with-display.sh and
# dbus-run-session, so the bus and its switch are the test's own.
#   tests/atspi_late_reader.py PROGRAM
import os
import subprocess
import sys
import time

from atspi_common import check, find_app, slider_of, stop, summary, wait_for


def bus(*call):
    """Calls the accessibility bus's launcher: its reply, and whether it answered without an error."""
    done = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus", *call],
                          capture_output=True, text=True)
    return done.stdout, done.returncode == 0


def set_switch(name, on):
    return bus("org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:" + name,
               "variant:boolean:" + ("true" if on else "false"))[1]


def switches():
    """The switches the bus has: IsEnabled, and ScreenReaderEnabled up to at-spi2-core 2.60 (2.62 keeps only
    IsEnabled, which Orca sets when it starts)."""
    reply = bus("org.freedesktop.DBus.Introspectable.Introspect")[0]
    return [n for n in ("IsEnabled", "ScreenReaderEnabled") if 'name="%s"' % n in reply]


def switch(name):
    return "true" in bus("org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status", "string:" + name)[0]


def main():
    program = sys.argv[1]
    # The accessibility bus runs (its launcher started by the call), switched off.
    names = switches()
    print("the bus's switches:", names)
    check("IsEnabled" in names and all(set_switch(n, False) for n in names), "the accessibility bus runs, switched off")
    environment = {k: v for k, v in os.environ.items() if k != "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"}
    process = subprocess.Popen([program], env=environment)
    try:
        shown = wait_for(lambda: subprocess.run(["xdotool", "search", "--name", "^TamburekPlus$"],
                                                capture_output=True).returncode == 0, 15)
        check(shown, "the main window shows")
        time.sleep(1)
        check(not any(switch(n) for n in names), "the switch is still off after the program started")
        # The screen reader is switched on, as GNOME's settings and Orca do.
        check(all(set_switch(n, True) for n in names), "the screen reader is switched on")
        name = os.path.basename(program)
        app = wait_for(lambda: find_app(name, process.pid), 10)
        if check(app is not None, "the program is on the accessibility bus"):
            slider = wait_for(lambda: slider_of(app), 5)
            check(slider is not None and slider.get_name() == "Oś liczbowa" and slider.get_current_value() == 5,
                  "its number line is there, at 5")
    finally:
        stop(process)


main()
sys.exit(summary())
