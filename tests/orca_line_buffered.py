#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Orca inside a test's private session, with its debug file written line
# by line, so that a test reads each spoken text as soon as Orca speaks it
# (Orca opens the file block-buffered).
#   orca_line_buffered.py DEBUG-FILE
#
# Orca refuses to start beside any other process named "orca" of the same
# user, such as a developer's own screen reader. The Orca started here is the
# only one in its private session, so it looks for no other and ends none;
# the test that starts it ends it by its process id.
import builtins
import sys

ORCA = "/usr/bin/orca"
target = sys.argv[1]
real_open = builtins.open


def line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == target and "w" in mode:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered
sys.argv = ["orca", "--debug-file", target]
launcher = {"__name__": "orca_in_private_session", "__file__": ORCA}
with real_open(ORCA, encoding="utf-8") as source:
    exec(compile(source.read(), ORCA, "exec"), launcher)
# Orca 43 and 48 name the look-up otherOrcas, Orca 51 other_orcas.
for name in ("otherOrcas", "other_orcas"):
    launcher[name] = lambda: []
sys.exit(launcher["main"]())
