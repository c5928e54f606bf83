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

from gi.repository import Gio

from atspi_common import Atspi, GLib, check, descendants, find_app, press_menu_item, stop, summary, wait_for

ABOUT_TITLE = "  O programie..."


def about_text(app):
    for node in descendants(app):
        if node.get_name() == "Informacje o programie":
            return node
    return None


def accessibility_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)


def program_role_name(bus, node):
    """The role's name as the program gives it over the bus."""
    reply = bus.call_sync(node.app.bus_name, node.path, "org.a11y.atspi.Accessible", "GetLocalizedRoleName",
                          None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None)
    return reply.unpack()[0]


def main():
    program = sys.argv[1]
    print("system locale:", os.environ.get("LANG"))
    process = subprocess.Popen([program], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        app = wait_for(lambda: find_app(os.path.basename(program)))
        if not check(app is not None, "the program is on the accessibility bus"):
            return
        # Qt's own descriptions of the roles, asked of the program itself: from at-spi2-core 2.50 on
        # (Debian 13) the reader's library names the well-known roles in the reader's own language
        # without asking, so get_localized_role_name() tells of the test's locale, not the program's.
        bus = accessibility_bus()
        roles = {n.get_role_name(): program_role_name(bus, n) for n in descendants(app)
                 if n.get_role() in (Atspi.Role.SLIDER, Atspi.Role.PUSH_BUTTON, Atspi.Role.MENU_ITEM)}
        check(len(roles) == 3 and all(local and local != role for role, local in roles.items()),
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
