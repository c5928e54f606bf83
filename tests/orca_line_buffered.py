#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Orca with its debug file written line by line, so that a test reads
# each spoken text as soon as Orca speaks it (Orca opens the file block-buffered).
#   orca_line_buffered.py DEBUG-FILE
import builtins
import runpy
import sys

target = sys.argv[1]
real_open = builtins.open


def line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == target and "w" in mode:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered
sys.argv = ["orca", "--replace", "--debug-file", target]
runpy.run_path("/usr/bin/orca", run_name="__main__")
