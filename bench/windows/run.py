#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows benchmark under Wine: the program and the bare Qt window of
# bench/bare.cpp (built as the program is, run from a copy of the program's
# deployed folder, so with the same Qt libraries), each started RUNS times in
# Wine's own desktop on a private Xvfb (tests/windows/wine_common.py) by
# bench/windows/startwatch.cpp: the time until its main window is shown, and
# its working set and private bytes two seconds later. One start of each
# first, not counted (Wine's first load of the libraries). Prints a Markdown
# table. Runs inside the Debian 13 root, after scripts/windows/package.
#   bench/windows/run.py BUILD_DIR WORK_FOLDER [RUNS]
import os
import re
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "windows"))
from wine_common import WineSession, windows_path  # noqa: E402


def cache_value(build, name):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            found = re.match(r"%s:[A-Z]*=(.*)" % name, line)
            if found:
                return found.group(1)
    return ""


def build_tools(build, work):
    """The bare window with the program's toolchain, Qt and build type; the watch, static."""
    bare_build = os.path.join(work, "bare-build")
    subprocess.run(["cmake", "-S", HERE, "-B", bare_build, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=" + (cache_value(build, "CMAKE_BUILD_TYPE") or "Release"),
                    "-DCMAKE_TOOLCHAIN_FILE=" + cache_value(build, "CMAKE_TOOLCHAIN_FILE"),
                    "-DCMAKE_PREFIX_PATH=" + cache_value(build, "CMAKE_PREFIX_PATH"),
                    "-DQT_HOST_PATH=/usr", "-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", bare_build], check=True, stdout=subprocess.DEVNULL)
    folder = os.path.join(work, "programs")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(os.path.join(build, "deploy"), folder)
    shutil.copy(os.path.join(bare_build, "tamburek_bare.exe"), folder)
    watch = os.path.join(work, "startwatch.exe")
    subprocess.run(["x86_64-w64-mingw32-g++-posix", "-std=c++20", "-O2", "-municode", "-static", "-o", watch,
                    os.path.join(HERE, "startwatch.cpp"), "-lpsapi"], check=True)
    return folder, watch


def measure(session, watch, program, title, runs):
    result = session.run_wine([watch, windows_path(program), title, str(runs)], timeout=60 * (runs + 2))
    rows = [tuple(float(v) for v in line.split("\t")) for line in result.stdout.splitlines()
            if re.fullmatch(r"[\d.]+(\t\d+){2}", line.strip())]
    if len(rows) != runs:
        sys.exit("startwatch on %s: %s" % (program, result.stdout[-2000:]))
    return rows


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: bench/windows/run.py BUILD_DIR WORK_FOLDER [RUNS]")
    build, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    os.makedirs(work, exist_ok=True)
    folder, watch = build_tools(build, work)
    programs = [("TamburekPlus", os.path.join(folder, "tamburekplus.exe"), "TamburekPlus"),
                ("bare Qt window", os.path.join(folder, "tamburek_bare.exe"), "bare")]
    figures = {}
    with WineSession(os.path.join(work, "session")) as session:
        for name, program, title in programs:
            measure(session, watch, program, title, 1)
            figures[name] = measure(session, watch, program, title, runs)
    print("| under Wine 10, %d starts each | start to shown main window, ms: median (min-max) "
          "| working set, MiB | private bytes, MiB |" % runs)
    print("|---|---|---|---|")
    for name, rows in figures.items():
        times = [r[0] for r in rows]
        print("| %s | %.0f (%.0f-%.0f) | %.1f | %.1f |" % (
            name, statistics.median(times), min(times), max(times),
            statistics.median(r[1] for r in rows) / 1024, statistics.median(r[2] for r in rows) / 1024))


if __name__ == "__main__":
    main()
