#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader is told of the language of the program's texts, over a
# private accessibility bus, whatever the system's locale: the about text says
# its words are Polish. Runs inside tests/with-display.sh, tests/with-locale.sh
# and dbus-run-session.
#   tests/atspi_language.py PROGRAM
import os
import subprocess
import sys

from atspi_common import Atspi, check, descendants, find_app, press_menu_item, stop, summary, wait_for

ABOUT_TITLE = "  O programie..."


def about_text(app):
    for node in descendants(app):
        if node.get_name() == "Informacje o programie":
            return node
    return None


def main():
    program = sys.argv[1]
    print("system locale:", os.environ.get("LANG"))
    process = subprocess.Popen([program], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        app = wait_for(lambda: find_app(os.path.basename(program)))
        if not check(app is not None, "the program is on the accessibility bus"):
            return
        # Qt's own descriptions of the roles, which a screen reader may show or speak.
        roles = {n.get_role_name(): n.get_localized_role_name() for n in descendants(app)
                 if n.get_role() in (Atspi.Role.SLIDER, Atspi.Role.PUSH_BUTTON, Atspi.Role.MENU_ITEM)}
        check(len(roles) == 3 and all(local != role for role, local in roles.items()),
              "Qt's role names are translated: %r" % roles)
        press_menu_item(program, "o programie")
        text = wait_for(lambda: about_text(app))
        if not check(text is not None, "the about dialog's text is on the bus"):
            return
        check(text.get_role() == Atspi.Role.TEXT, "the about text is a text: %s" % text.get_role())
        length = text.get_character_count()
        attributes, start, end = text.get_attribute_run(0, False)
        check(attributes.get("language") == "pl", "its words are Polish: %r" % attributes)
        check((start, end) == (0, length), "the whole text, 0 to %d, is Polish: %r" % (length, (start, end)))
        middle = text.get_text_attribute_value(length // 2, "language")
        check(middle == "pl", "Polish in its middle too: %r" % middle)
        first = text.get_text_at_offset(0, Atspi.TextBoundaryType.LINE_START)
        check(first.content.startswith("TamburekPlus") and first.start_offset == 0,
              "its first line as the screen shows it: %r" % first.content)
    finally:
        stop(process)


main()
sys.exit(summary())
