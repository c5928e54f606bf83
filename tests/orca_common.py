# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Orca as the tests run it: a speech-dispatcher of the test's own (which plays on
# the test's sound server) and Orca with its debug log written line by line,
# whose "SPEECH OUTPUT:" lines are what it speaks; and the short round the
# desktop tests play with it.
import os
import re
import signal
import subprocess
import time

from atspi_common import check, find_app, press_menu_item, press_ok, stop, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))


def orca_version():
    """Orca's major version (43 on Debian 12, 48 on Debian 13, 51 on Debian 14)."""
    found = re.search(r"(\d+)\.", subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout)
    return int(found.group(1)) if found else 0


# What Orca says when the focus lands on the number line at 5 (README, "What Orca speaks"): its name, its
# role and its value, then, from Orca 48 on, the value as a share of the line (5 of 0 to 6 is 83 percent),
# which Orca adds to every slider; Orca 51 names the slider's direction. Moving it, each says the number alone.
SLIDER_AT_5 = {43: "Oś liczbowa slider 5", 48: "Oś liczbowa slider 5 83 percent",
               51: "Oś liczbowa horizontal slider 5 83 percent"}
# And how each names the main window: Orca 51 by its title alone.
MAIN_WINDOW = {43: "TamburekPlus frame", 48: "TamburekPlus frame", 51: "TamburekPlus"}


def as_said_by(table, version):
    """The table's entry for the newest Orca not newer than this one."""
    return table[max([k for k in table if k <= version] or [min(table)])]


def slider_utterance(utterances):
    """What was said of the number line on focus, without the sentence's full stop, or None."""
    said = [u for u in utterances if u.startswith("Oś liczbowa")]
    return said[-1].rstrip(". ") if said else None


class SpeechDispatcher:
    """A speech-dispatcher of the test's own, in a process group with the speech modules it starts.

    It keeps SIGPIPE ignored, as Python has it (a start gives back the default unless asked not to): it tries a
    fallback module (espeak-ng) that the tests do not install, and where that module's process, failing to
    start, has ended before the server writes to it, the default SIGPIPE ends the server before it makes its
    socket (its exit status -13, once in ten or twenty runs of the desktop tests)."""

    def __init__(self, folder):
        self.socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        self.log_folder = os.path.join(folder, "speechd-log")
        os.makedirs(self.log_folder)
        self.process = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0", "--log-level", "5",
                                         "--log-dir", self.log_folder,
                                         "--pid-file", os.path.join(folder, "speechd.pid")],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True, restore_signals=False)

    def ready(self):
        return os.path.exists(self.socket)

    def languages(self):
        """Each language Orca has asked for, in order (SSIP's SET LANGUAGE, from the server's log)."""
        try:
            with open(os.path.join(self.log_folder, "speech-dispatcher.log"), errors="replace") as f:
                return re.findall(r"DATA:\|SET self LANGUAGE (\S+)", f.read())
        except FileNotFoundError:
            return []

    def log_tail(self, count=30):
        """The last lines of the server's and its modules' logs: a failed start's evidence."""
        lines = []
        for name in sorted(os.listdir(self.log_folder)):
            with open(os.path.join(self.log_folder, name), errors="replace") as f:
                lines += ["%s: %s" % (name, line.rstrip()) for line in f.readlines()[-count:]]
        return "\n".join(lines) + "\nits exit status: %s" % self.process.poll()

    def stop(self):
        """Ends the server and its modules; True when none of them is left."""
        group = self.process.pid
        for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
            try:
                os.killpg(group, sig)
            except ProcessLookupError:
                break
            deadline = time.monotonic() + wait
            while time.monotonic() < deadline and group_alive(group):
                self.process.poll()
                time.sleep(0.1)
        self.process.poll()
        return not group_alive(group)


def group_alive(group):
    try:
        os.killpg(group, 0)
        return True
    except ProcessLookupError:
        return False


class Orca:
    """Orca with its debug log written line by line, read as it grows."""

    def __init__(self, folder):
        self.log_path = os.path.join(folder, "orca-debug.log")
        launcher = os.path.join(HERE, "orca_line_buffered.py")
        self.process = subprocess.Popen(["/usr/bin/python3", launcher, self.log_path],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.read = 0

    def spoken(self):
        # An utterance can hold a line break (Orca 48 speaks a text's line with its end), which the log
        # shows as it is, so the utterance goes on on the next line of the log.
        found = re.finditer(r"SPEECH OUTPUT: '(.*?)'\s*\{'established", self.log(), re.S)
        return [re.sub(r"\n\s*", " ", m.group(1)).strip() for m in found]

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def mark(self):
        self.read = len(self.spoken())

    def since_mark(self):
        return self.spoken()[self.read:]

    def hears(self, words, seconds=6):
        """Waits until Orca has spoken all the words (in one utterance or in consecutive ones) since the mark."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if all(w in " ".join(self.since_mark()) for w in words):
                return True
            time.sleep(0.1)
        return False

    def settle(self, quiet=0.5, most=15):
        """Waits until Orca has done with every event it began and has written nothing for a moment, as a
        listener waits for the speech to end before the next command."""
        def begun(log):
            # Where the last event began: "vvvvv PROCESS ..." (Orca 43's events and keys, and 48's and
            # 51's keys) or "vvvvv START ..." (48's and 51's events); each ends with its processing time.
            return max(log.rfind("vvvvv PROCESS"), log.rfind("vvvvv START"))

        deadline = time.monotonic() + most
        size, since = -1, time.monotonic()
        while time.monotonic() < deadline:
            log = self.log()
            if len(log) != size:
                size, since = len(log), time.monotonic()
            elif begun(log) < log.rfind("TOTAL PROCESSING TIME") and time.monotonic() - since >= quiet:
                return True
            time.sleep(0.05)
        return False

    def stop(self):
        stop(self.process)


def orca_round(program, folder, settings_title, env=None):
    """Orca speaks the program: its slider, the settings dialog opened over the bus, and the slider again,
    where the focus is back after OK. True where Orca started."""
    speech = SpeechDispatcher(folder)
    if not check(wait_for(speech.ready, 10), "Orca: the test's own speech-dispatcher listens"):
        print(speech.log_tail())
        speech.stop()
        return False
    orca = Orca(folder)
    process = None
    try:
        if not check(orca.hears(["Screen reader on"], 20), "Orca starts"):
            return False
        orca.mark()
        process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        version = orca_version()
        check(orca.hears([as_said_by(MAIN_WINDOW, version), as_said_by(SLIDER_AT_5, version)], 15),
              "Orca %d speaks the main window and its slider at the start: %r" % (version, orca.since_mark()))
        app = wait_for(lambda: find_app(os.path.basename(program), process.pid), 15)
        orca.mark()
        press_menu_item(program, "Ustawienia")
        check(orca.hears([settings_title.strip() + " dialog"], 10),
              "Orca speaks the settings dialog: %r" % orca.since_mark())
        orca.mark()
        check(app is not None and wait_for(lambda: press_ok(app, settings_title), 5), "Orca: OK pressed")
        check(orca.hears([as_said_by(SLIDER_AT_5, version)], 10),
              "after OK Orca speaks the slider, where the focus is back: %r" % orca.since_mark())
    finally:
        if process:
            stop(process)
        orca.stop()
        check(speech.stop(), "Orca: the speech-dispatcher and its speech modules have ended")
    return True
