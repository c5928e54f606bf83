# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What the accessibility tests share: the AT-SPI bindings, a tally of checks
# that ends in the plain "N passed, N failed" line, and walks of the tree.
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402,F401

warnings.simplefilter("ignore", DeprecationWarning)   # Debian 12's Atspi marks its interface getters so

tally = {"passed": 0, "failed": 0}


def check(condition, what):
    tally["passed" if condition else "failed"] += 1
    print("ok:" if condition else "FAIL:", what, flush=True)
    return condition


def summary():
    print("%d passed, %d failed" % (tally["passed"], tally["failed"]))
    return 1 if tally["failed"] else 0


def descendants(node, depth=0):
    if node is None or depth > 12:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child, depth + 1)


def find_app(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None
