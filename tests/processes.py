# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What every test and soak does with the processes it started, on the machine
# and in the Debian 13 root alike (no bindings beyond Python's own).
import re
import subprocess


def stop(process):
    """Ends a process the test started: asked first, then killed."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def resident_kib(pid):
    """The process's resident memory in KiB, or None once it is gone."""
    try:
        with open("/proc/%d/status" % pid) as status:
            return int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))
    except (OSError, AttributeError):
        return None
