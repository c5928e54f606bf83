#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under Plasma's window manager on X11: a kwin_x11 of the test's
# own on the private X display of tests/with-display.sh (run without its own
# window manager, inside dbus-run-session), driven with the X pointer. Each
# dialog opens at its designed place over the main window, and while it is
# open a click on the main window leaves the dialog the active window (KWin
# activates the window clicked). The program writes nothing to stderr. Beside
# a private sound server (tests/with-pulse.sh), whose null sink is recorded,
# the bell is heard for the start-up and for each of three digit clicks, on
# two starts one after the other.
#   tests/kwin_x11.py PROGRAM
import array
import os
import shutil
import subprocess
import sys
import tempfile
import time

from atspi_common import check, stop, summary, wait_for

MAIN = "TamburekPlus"
MAIN_PLACE = (157, 101)     # the main window's frame, as designed
DIALOG_OFFSET = (8, 37)     # each dialog's frame from the main window's
# Menu items, each dialog's OK and a place of the main window that no dialog covers, in client areas.
DIALOGS = [(" TamburekPlus  -  ustawienia programu", (45, 9), (25 + 68, 245 + 22)),
           ("  O programie...", (137, 9), (277 + 55, 318 + 14))]
OUTSIDE_DIALOGS = (600, 560)
DIGITS = [(256, 547), (368, 547), (479, 547)]   # 2, 3 and 4: each changes the picture from the last
RATE = 8000                 # recorded samples per second
LOUD = 0.02                 # of full scale: a bell, not the null sink's silence


def x(*command):
    return subprocess.run(["xdotool", *command], capture_output=True, text=True).stdout.strip()


def frame(window):
    """The frame's place (the client's place less the frame extents the window manager set)."""
    shell = dict(line.split("=") for line in x("getwindowgeometry", "--shell", window).splitlines())
    extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True,
                             text=True).stdout.split("=")[-1].split(",")
    left, _, top, _ = (int(v) for v in extents) if len(extents) == 4 else (0, 0, 0, 0)
    return int(shell["X"]) - left, int(shell["Y"]) - top


def click_in(window, place):
    shell = dict(line.split("=") for line in x("getwindowgeometry", "--shell", window).splitlines())
    x("mousemove", str(int(shell["X"]) + place[0]), str(int(shell["Y"]) + place[1]))
    time.sleep(0.2)
    x("click", "1")
    time.sleep(0.3)


def window_named(pid, title):
    for window in x("search", "--onlyvisible", "--pid", str(pid), "--name", ".").splitlines():
        if x("getwindowname", window) == title.strip():
            return window
    return None


def active_name():
    return x("getactivewindow", "getwindowname")


def bursts(path):
    """The starts (in seconds) of the loud stretches of a recording, each after at least 0.3 s of quiet."""
    samples = array.array("h")
    with open(path, "rb") as raw:
        samples.frombytes(raw.read())
    window = RATE // 50   # 20 ms
    starts, quiet_since = [], -1.0
    for i in range(0, len(samples) - window, window):
        loud = max(abs(v) for v in samples[i:i + window]) > LOUD * 32767
        at = i / RATE
        if loud and (quiet_since >= 0 and at - quiet_since >= 0.3 or not starts and quiet_since < 0):
            starts.append(at)
        if loud:
            quiet_since = -2.0
        elif quiet_since < 0:
            quiet_since = at
    return starts


def bell_round(program, folder, start):
    """One start: the start-up bell, then a bell for each of three digit clicks, each within 0.5 s."""
    what = "start %d: " % start
    path = os.path.join(folder, "bell-%d.raw" % start)
    recorder = subprocess.Popen(["parec", "-d", "bell.monitor", "--format=s16le", "--channels=1",
                                 "--rate=%d" % RATE, "--latency-msec=20"], stdout=open(path, "wb"))
    # The recording's time starts when its first samples arrive, a while after the recorder starts.
    wait_for(lambda: os.path.getsize(path) > 0, 10)
    began = time.monotonic() - os.path.getsize(path) / 2 / RATE
    log = open(os.path.join(folder, "bell-program-%d.log" % start), "w+")
    process = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT)
    clicks = []
    try:
        main_window = wait_for(lambda: window_named(process.pid, MAIN), 20)
        if not check(main_window is not None, what + "the main window shows"):
            return
        time.sleep(2.5)
        for digit in DIGITS:
            clicks.append(time.monotonic() - began)
            click_in(main_window, digit)
            time.sleep(1.2)
    finally:
        stop(process)
        stop(recorder)
    heard = bursts(path)
    check(any(at < clicks[0] for at in heard) if clicks else False,
          what + "the start-up bell is heard (bells at %s s)" % [round(at, 2) for at in heard])
    for number, at in enumerate(clicks, 1):
        check(any(at <= bell <= at + 0.5 for bell in heard), what + "digit click %d at %.2f s is heard" % (number, at))


def main():
    program = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="tamburek-kwin-")
    kwin = subprocess.Popen(["kwin_x11"], stdout=open(os.path.join(folder, "kwin.log"), "w"),
                            stderr=subprocess.STDOUT)
    log = open(os.path.join(folder, "program.log"), "w+")
    process = None
    try:
        ready = wait_for(lambda: "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                               capture_output=True, text=True).stdout, 20)
        if not check(ready, "kwin_x11 manages the display"):
            return summary()
        process = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT)
        main_window = wait_for(lambda: window_named(process.pid, MAIN), 20)
        if not check(main_window is not None, "the main window shows"):
            return summary()
        time.sleep(1)
        check(frame(main_window) == MAIN_PLACE, "the main window's frame at its designed place (%s)"
              % (frame(main_window),))
        for title, menu_item, ok in DIALOGS:
            click_in(main_window, menu_item)
            dialog = wait_for(lambda: window_named(process.pid, title), 10)
            if not check(dialog is not None, "%r opens from the menu" % title):
                continue
            time.sleep(0.5)
            main_place = frame(main_window)
            expected = (main_place[0] + DIALOG_OFFSET[0], main_place[1] + DIALOG_OFFSET[1])
            check(frame(dialog) == expected, "%r at its designed place (%s)" % (title, frame(dialog)))
            check(wait_for(lambda: active_name() == title.strip(), 5), "%r is the active window" % title)
            click_in(main_window, OUTSIDE_DIALOGS)
            time.sleep(0.7)
            check(active_name() == title.strip(), "a click on the main window leaves %r the active window (%r)"
                  % (title, active_name()))
            click_in(dialog, ok)
            check(wait_for(lambda: window_named(process.pid, title) is None, 5), "%r closes with OK" % title)
    finally:
        if process:
            stop(process)
            log.seek(0)
            output = log.read()
            check(output.strip() == "", "nothing on stderr (%r)" % output[:400])
        if process:
            for start in (1, 2):
                bell_round(program, folder, start)
        stop(kwin)
        shutil.rmtree(folder, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
