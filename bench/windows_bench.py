#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows program against a bare Qt window built the same way, both started
under Wine from the same deployed folder, on a private X display without a
window manager (each Wine window is an X window there): the time from the start
to the main window's map, and the peak memory of the program's process when
its window shows. Prints the table's rows.
   bench/windows_bench.py FOLDER STARTS   (DISPLAY and WINEPREFIX set, wineserver running)"""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display

PROGRAMS = [("TamburekPlus", "tamburekplus.exe"), ("bare", "tamburek_bare.exe")]


def title(connection, window):
    for name in ("_NET_WM_NAME", "WM_NAME"):
        try:
            prop = window.get_full_property(connection.intern_atom(name), X.AnyPropertyType)
        except Exception:
            return None
        if prop and prop.value:
            value = prop.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
    return None


def windows_process(started, exe):
    """The Unix process of the Windows program: Wine runs it as one of its own,
    found among the started process's descendants by the program's name."""
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                cmdline = f.read().decode("utf-8", "replace")
            with open(f"/proc/{pid}/environ", "rb") as f:
                environ = f.read()
        except OSError:
            continue
        if exe in cmdline and f"TAMBUREK_BENCH_RUN={started}".encode() in environ:
            return int(pid)
    return None


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_start(connection, root, folder, wanted, exe, run):
    environment = dict(os.environ, TAMBUREK_BENCH_RUN=str(run))
    start = time.monotonic()
    child = subprocess.Popen(["wine", os.path.join(folder, exe)], env=environment,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = None
    while shown is None and time.monotonic() - start < 30:
        while connection.pending_events():
            event = connection.next_event()
            if event.type == X.MapNotify and title(connection, event.window) == wanted:
                shown = time.monotonic() - start
        if shown is None:
            time.sleep(0.001)
    pid = windows_process(run, exe)
    memory = peak_kib(pid) if pid else 0
    if pid:
        os.kill(pid, 15)
    child.wait(timeout=30)
    if shown is None or not memory:
        sys.exit(f"{exe}: no window or no process (start {run})")
    return shown, memory


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder, starts = sys.argv[1], int(sys.argv[2])
    connection = display.Display()
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    figures = {exe: ([], []) for _, exe in PROGRAMS}
    run = 0
    for _ in range(starts):
        for wanted, exe in PROGRAMS:   # in turn, so that the machine's load falls on both alike
            run += 1
            shown, memory = one_start(connection, root, folder, wanted, exe, run)
            figures[exe][0].append(shown)
            figures[exe][1].append(memory)
    program, bare = figures["tamburekplus.exe"], figures["tamburek_bare.exe"]
    start_ratio = statistics.median(program[0]) / statistics.median(bare[0])
    memory_ratio = statistics.median(program[1]) / statistics.median(bare[1])
    print(f"| start to a mapped main window under Wine (median of {starts}) | "
          f"{statistics.median(program[0]) * 1000:.0f} ms | {statistics.median(bare[0]) * 1000:.0f} ms | "
          f"{start_ratio:.2f} | ≤ 1.10 |")
    print(f"| peak memory when the window maps, under Wine | {statistics.median(program[1]) / 1024:.1f} MiB | "
          f"{statistics.median(bare[1]) / 1024:.1f} MiB | {memory_ratio:.2f} | ≤ 1.10 |")


if __name__ == "__main__":
    main()
