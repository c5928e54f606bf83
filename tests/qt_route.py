# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The route the program takes by itself on a Wayland desktop other than GNOME:
# natively from Qt 6.8 on, through XWayland with an older Qt, whose Wayland
# client can abort when a window hides with a frame on its way
# (src/windowsystem.h). The version is that of the Qt library the program
# loads, as the program reads it at start.
import os
import re
import subprocess

NATIVE_FROM = (6, 8)


def qt_version(program):
    """The version of the QtCore library that the program loads, from the name of the file it resolves to."""
    listing = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    found = re.search(r"libQt6Core\.so\.6 => (\S+)", listing)
    if not found:
        raise RuntimeError("the program loads no libQt6Core: " + listing)
    version = re.search(r"\.so\.(\d+)\.(\d+)\.(\d+)$", os.path.realpath(found.group(1)))
    if not version:
        raise RuntimeError("no version in the name of " + os.path.realpath(found.group(1)))
    return tuple(int(part) for part in version.groups())


def native_on_wayland(program):
    """Whether the program goes natively to a Wayland desktop (not GNOME's) that has an X server beside."""
    return qt_version(program)[:2] >= NATIVE_FROM
