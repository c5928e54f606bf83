# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The bell as the desktop tests hear it: a private sound server whose default sink
# is a null sink named "bell", recorded from its monitor, and one start of the
# program in which the start-up bell and a bell for each of three digit clicks
# must be heard.
import array
import bisect
import os
import subprocess
import threading
import time

from atspi_common import check, stop, wait_for

RATE = 8000                 # recorded samples per second
LOUD = 0.02                 # of full scale: a bell, not the null sink's silence
EARLY = 0.05                # how far before a click its bell may seem to start (see bell_round)
# The digits clicked, each changing the picture from the last, and where each is in the main window's
# client area (with its menu bar).
DIGITS = {2: (256, 547), 3: (368, 547), 4: (479, 547)}


class PrivatePulse:
    """The release's sound server (tests/sound-server.sh), of the test's own, in the runtime folder of the
    environment it is started in."""

    def __init__(self, folder):
        self.process = subprocess.Popen(
            [os.path.join(os.path.dirname(os.path.abspath(__file__)), "sound-server.sh"), folder],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_for(lambda: subprocess.run(["pactl", "get-default-sink"], capture_output=True,
                                               text=True).stdout.strip() == "bell", 10):
            raise RuntimeError("the private sound server did not start")
        time.sleep(2)   # a new null sink's first recordings are not clean

    def stop(self):
        stop(self.process)


class Recording:
    """The bell sink's monitor recorded, with the time each piece of it arrived. On a busy machine the sound
    server drops what the recorder did not take in time, so a count of samples drifts from the clock (by
    half a second in a few seconds); the time a piece arrived does not."""

    def __init__(self):
        self.process = subprocess.Popen(["parec", "-d", "bell.monitor", "--format=s16le", "--channels=1",
                                         "--rate=%d" % RATE, "--latency-msec=20"], stdout=subprocess.PIPE)
        self.pieces = []   # (when it arrived, its bytes)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            data = self.process.stdout.read1(4096)
            if not data:
                return
            self.pieces.append((time.monotonic(), data))

    def begun(self):
        return bool(self.pieces)

    def stop(self):
        stop(self.process)
        self.reader.join(5)

    def bursts(self):
        """When (on the monotonic clock) each loud stretch began, each after at least 0.3 s of quiet."""
        samples = array.array("h")
        whole = b"".join(data for _, data in self.pieces)
        samples.frombytes(whole[:len(whole) // 2 * 2])
        ends, arrived, total = [], [], 0
        for when, data in self.pieces:
            total += len(data)
            ends.append(total // 2)
            arrived.append(when)
        starts = []
        for i in bursts(samples):
            piece = bisect.bisect_right(ends, i)
            starts.append(arrived[piece] - (ends[piece] - i) / RATE)
        return starts


def bursts(samples):
    """The first samples of the loud stretches of a recording, each after at least 0.3 s of quiet."""
    window = RATE // 50   # 20 ms
    starts, quiet_since = [], -1.0
    for i in range(0, len(samples) - window, window):
        loud = max(abs(v) for v in samples[i:i + window]) > LOUD * 32767
        at = i / RATE
        if loud and (quiet_since >= 0 and at - quiet_since >= 0.3 or not starts and quiet_since < 0):
            starts.append(i)
        if loud:
            quiet_since = -2.0
        elif quiet_since < 0:
            quiet_since = at
    return starts


def bell_round(program, folder, start, shown, click_digit, env=None, action="digit click"):
    """One start of the program: its start-up bell, then a bell within 0.5 s of each of three digit clicks.
    shown(process) waits for the main window and returns what click_digit(window, digit) needs."""
    what = "start %d: " % start
    recording = Recording()
    wait_for(recording.begun, 10)
    began = time.monotonic()
    log = open(os.path.join(folder, "bell-program-%d.log" % start), "w+")
    process = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT, env=env)
    clicks = []
    try:
        window = shown(process)
        if not check(window is not None, what + "the main window shows"):
            return
        time.sleep(2.5)
        for digit in DIGITS:
            clicks.append(time.monotonic() - began)
            click_digit(window, digit)
            time.sleep(1.2)
    finally:
        stop(process)
        recording.stop()
    heard = [at - began for at in recording.bursts()]
    check(any(at < clicks[0] for at in heard) if clicks else False,
          what + "the start-up bell is heard (bells at %s s)" % [round(at, 2) for at in heard])
    # A bell's start is known to the 20 ms stretch it begins in, and to the recorder's 20 ms delivery: a bell
    # up to 50 ms before a click is that click's; the one before it came 1.2 s earlier.
    for number, at in enumerate(clicks, 1):
        check(any(at - EARLY <= bell <= at + 0.5 for bell in heard),
              what + "%s %d at %.2f s is heard" % (action, number, at))
