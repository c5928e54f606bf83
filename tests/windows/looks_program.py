#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable program as a school's computer room gets it: the zip unpacked
# into a folder with blanks and Polish letters in its name, started from there
# with nothing installed, under Windows' display scaling of 100, 125, 150 and
# 200 % and, in turn, Windows' dark mode for programs. Checked by the picture:
# the number line's digits span the designed distance at the scale (Qt draws
# for the screen's pixels), and the client area keeps the designed light
# background under dark mode. Runs inside the Debian 13 root, in a session of
# its own (tests/windows/wine_common.py).
#   tests/windows/looks_program.py PORTABLE.zip WORK_FOLDER
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_common  # noqa: E402
from wine_common import WineSession, check, summary, wait_for  # noqa: E402

# Room for the main window at 200 %.
wine_common.SCREEN = (2000, 1500)
RED = (0xff, 0x00, 0x00)
MAROON = (0x80, 0x00, 0x00)
FOLDER = r"C:\users\Public\Pendrive szkolny\Zażółć gęślą jaźń"
# (dots per inch, dark mode for programs, the Windows that Wine reports): under
# Windows 11 Qt takes its Windows 11 style, which follows dark mode in its
# palette and its own drawing; under Windows 10 the title bars follow it.
LOOKS = [(96, True, "win11"), (120, False, "win10"), (144, True, "win10"), (192, False, "win11")]


def columns_of(picture, colour, y):
    """The columns of the row where the pixel has exactly the colour."""
    row = picture.data[y * picture.width * 3:(y + 1) * picture.width * 3]
    wanted = bytes(colour)
    found, at = [], row.find(wanted)
    while at >= 0:
        if at % 3 == 0:
            found.append(at // 3)
        at = row.find(wanted, at + 1)
    return found


def red_span(picture):
    """The columns of the digits' red, in the band of rows where the most of it is."""
    rows = {y: columns_of(picture, RED, y) for y in range(0, picture.height, 2)}
    rows = {y: xs for y, xs in rows.items() if xs}
    if not rows:
        return None
    best = max(rows, key=lambda y: len(rows[y]))
    band = [x for y, xs in rows.items() if abs(y - best) < 40 for x in xs]
    return min(band), max(band), best


def maroon_pixels(picture):
    return sum(len(columns_of(picture, MAROON, y)) for y in range(0, picture.height, 2))


def background_near(picture, span, scale):
    """A pixel of the client area above the number line, where nothing is drawn."""
    left, _, row = span
    return picture.pixel(left + 4, max(row - round(100 * scale), 0))


def look(session, program, dpi, dark, version, spans):
    scale = dpi / 96
    session.reg_add(r"HKCU\Software\Wine", "Version", version)
    session.reg_add(r"HKCU\Control Panel\Desktop", "LogPixels", str(dpi), "REG_DWORD")
    for name in ("AppsUseLightTheme", "SystemUsesLightTheme"):
        session.reg_add(r"HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize", name,
                        "0" if dark else "1", "REG_DWORD")
    session.wait_server()
    what = "%s at %d %%%s" % (version, round(scale * 100), ", dark mode" if dark else "")
    with open(os.path.join(session.work, "program-%d.log" % dpi), "w") as log:
        process = session.start_wine([program], log)
        shown = {}

        def drawn():
            picture = session.picture("look-%d.png" % dpi)
            span = red_span(picture)
            # All seven digits and the five maroon circles of the start.
            if span and maroon_pixels(picture) > 250:
                shown.update(picture=picture, span=span)
                return True
            return False

        check(wait_for(drawn, 60, every=1.0), "%s: the program started from the unpacked zip shows its picture" % what)
        if shown:
            left, right, _ = shown["span"]
            spans[dpi] = right - left
            # From the left edge of the digit 0 to the right edge of the digit 6, against 100 %.
            if dpi != 96 and 96 in spans:
                expected = spans[96] * scale
                check(abs(spans[dpi] - expected) <= 0.04 * expected,
                      "%s: the digits span %d pixels, %d at 100 %%" % (what, spans[dpi], spans[96]))
            colour = background_near(shown["picture"], shown["span"], scale)
            check(min(colour) >= 200, "%s: the client area is light, %s" % (what, colour))
        wine_common.stop(process)
        session.processes.remove(process)
        time.sleep(1)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: tests/windows/looks_program.py PORTABLE.zip WORK_FOLDER")
    archive, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)   # a fresh prefix each run
    with WineSession(work) as session:
        folder = session.c_drive(FOLDER)
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["unzip", "-q", archive, "-d", folder], check=True)
        tops = os.listdir(folder)
        check(len(tops) == 1 and tops[0].startswith("TamburekPlus-"), "the zip holds one folder, %s" % tops)
        program = FOLDER + "\\" + tops[0] + "\\tamburekplus.exe"
        spans = {}
        for dpi, dark, version in LOOKS:
            look(session, program, dpi, dark, version, spans)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
