#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader sees of the program, read over the real accessibility
# bus (AT-SPI). Runs inside tests/with-display.sh and dbus-run-session: a
# private display, window manager and D-Bus session.
#   tests/atspi_tree.py PROGRAM
import os
import subprocess
import sys
import time

from atspi_common import (Atspi, active_in_program, check, descendants, find_app, press_menu_item, press_ok, stop,
                          summary, wait_for)


def states(node):
    return node.get_state_set()


def showing(node):
    return states(node).contains(Atspi.StateType.SHOWING)


def named(nodes, name, role=None):
    return [n for n in nodes if n.get_name() == name and (role is None or n.get_role() == role)]


def act(node, names=("Press", "press", "Toggle", "toggle", "click", "SetFocus")):
    actions = [node.get_action_name(i) for i in range(node.get_n_actions())]
    for name in names:
        if name in actions:
            return node.do_action(actions.index(name))
    return node.do_action(0)


def window_of(app, role):
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is not None and child.get_role() == role and showing(child):
            return child
    return None


def main():
    program = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([program], env=env)
    try:
        app = wait_for(lambda: find_app(os.path.basename(program)))
        check(app is not None, "the program registers on the accessibility bus")
        if app is None:
            return
        frame = wait_for(lambda: next((c for c in (app.get_child_at_index(i) for i in range(app.get_child_count()))
                                       if c is not None and c.get_role() == Atspi.Role.FRAME), None))
        check(frame is not None and frame.get_name() == "TamburekPlus", "the window: frame \"TamburekPlus\"")
        wait_for(lambda: named(list(descendants(frame)), "Obraz liczby"))
        nodes = list(descendants(frame))

        for caption in ("Ustawienia", "   o programie"):
            check(any(n.get_role() == Atspi.Role.MENU_ITEM for n in named(nodes, caption)),
                  "menu item \"%s\"" % caption)

        sliders = named(nodes, "Oś liczbowa", Atspi.Role.SLIDER)
        check(len(sliders) == 1, "the slider \"Oś liczbowa\"")
        slider = sliders[0]
        value = slider
        check((value.get_minimum_value(), value.get_maximum_value(), value.get_current_value()) == (0, 6, 5),
              "the slider goes from 0 to 6 and stands at 5")
        check(showing(slider), "the slider is showing")

        for digit in range(7):
            labels = [n for n in named(nodes, str(digit), Atspi.Role.LABEL) if showing(n)]
            check(len(labels) == 1, "digit %d is showing once under the axis" % digit)

        areas = named(nodes, "Obraz liczby")
        check(len(areas) == 1, "the drawing area \"Obraz liczby\"")
        area = areas[0]
        check(area.get_description() == "5", "its description is the big number 5")
        # A screen reader reads out a new description of whatever lies around the focus: were the slider
        # inside the picture, each step would be heard twice.
        around, up = [], slider.get_parent()
        while up is not None and up.get_role() != Atspi.Role.APPLICATION:
            around.append(up)
            up = up.get_parent()
        check(around and not any(u.get_description() for u in around),
              "nothing around the slider has a description: %r" % [(u.get_role_name(), u.get_name(),
                                                                       u.get_description()) for u in around])

        def shapes():
            found = []
            for i in range(area.get_child_count()):
                child = area.get_child_at_index(i)
                if child is not None and showing(child) and child.get_name() == "kółko kasztanowe":
                    found.append(child)
            return found

        check(len(shapes()) == 5, "five maroon circles are showing")
        unnamed = [n for n in (area.get_child_at_index(i) for i in range(area.get_child_count()))
                   if n is not None and showing(n) and not n.get_name()]
        check(not unnamed, "nothing unnamed is showing in the drawing area (the arrowhead is not announced)")

        answers = [n for n in nodes if n.get_role() == Atspi.Role.RADIO_BUTTON]
        check(sorted(n.get_name() for n in answers) == [str(d) for d in range(7)],
              "seven answer buttons \"0\" to \"6\"")
        check(not any(showing(n) for n in answers), "the answer buttons are not showing")
        check(not any(states(n).contains(Atspi.StateType.CHECKED) for n in answers), "no answer is checked")
        next_buttons = named(nodes, "Następne pytanie", Atspi.Role.PUSH_BUTTON)
        check(len(next_buttons) == 1, "the button \"Następne pytanie\"")
        check(not showing(next_buttons[0]) and not states(next_buttons[0]).contains(Atspi.StateType.ENABLED),
              "\"Następne pytanie\" is neither showing nor enabled")

        # A menu item's action over the bus is answered at once; its dialog opens after the answer, active.
        for caption, title in (("Ustawienia", " TamburekPlus  -  ustawienia programu"),
                               ("   o programie", "  O programie...")):
            item = [n for n in named(nodes, caption) if n.get_role() == Atspi.Role.MENU_ITEM][0]
            started = time.monotonic()
            try:
                answer = item.do_action(0)
            except Exception as error:   # no answer within the bus's time
                answer = error
            took = time.monotonic() - started
            check(answer is True and took < 1, "%r pressed over the bus is answered at once (%r after %.2f s)"
                  % (caption.strip(), answer, took))
            check(wait_for(lambda: active_in_program(app, title), 5),
                  "then %r is open and active" % title)
            check(wait_for(lambda: press_ok(app, title), 5) and wait_for(lambda: window_of(app, Atspi.Role.DIALOG)
                                                                          is None, 5), "OK closes %r" % title)

        value.set_current_value(3)
        check(wait_for(lambda: area.get_description() == "3", 5), "the slider set to 3 over the bus: description 3")
        check(wait_for(lambda: len(shapes()) == 3, 5), "three shapes are showing")

        # The exercise: the settings opened with the keyboard (Alt, Enter), the
        # options set and OK pressed over the bus, the posed number answered.
        subprocess.run(["xdotool", "key", "alt"], check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        dialog = wait_for(lambda: window_of(app, Atspi.Role.DIALOG))
        check(dialog is not None, "Alt, Enter opens the settings dialog")
        if dialog is None:
            return
        # Past the open dialog, the main window takes nothing from a screen reader either.
        value.set_current_value(1)
        press_menu_item(program, "o programie")
        time.sleep(1)
        check(area.get_description() == "3" and value.get_current_value() == 3,
              "with the dialog open, the slider set over the bus stays at 3: %r" % value.get_current_value())
        dialogs = [app.get_child_at_index(i) for i in range(app.get_child_count())]
        check([d.get_name() for d in dialogs if d is not None and d.get_role() == Atspi.Role.DIALOG
               and showing(d)] == [dialog.get_name()], "the about item pressed over the bus opens no second dialog")
        options = list(descendants(dialog))
        act(named(options, "Włącz tryb ćwiczenia", Atspi.Role.CHECK_BOX)[0])
        check(wait_for(lambda: all(showing(n) for n in answers), 5), "ticking the exercise shows the answers at once")
        act(named(options, "Liczba", Atspi.Role.RADIO_BUTTON)[0])
        act(named(options, "OK", Atspi.Role.PUSH_BUTTON)[0])
        check(wait_for(lambda: window_of(app, Atspi.Role.DIALOG) is None, 5), "OK closes the dialog")
        posed = wait_for(lambda: area.get_description(), 5)
        check(posed in [str(d) for d in range(7)], "a number question is posed: " + repr(posed))
        check(not states(next_buttons[0]).contains(Atspi.StateType.ENABLED), "\"Następne pytanie\" waits")
        # A new question shows each answer to screen readers as a new object: looked up anew.
        answers = [n for n in descendants(app) if n.get_role() == Atspi.Role.RADIO_BUTTON
                   and n.get_name() in [str(d) for d in range(7)]]
        check(sorted(n.get_name() for n in answers) == [str(d) for d in range(7)]
              and all(n.get_description() == "Pytanie: " + posed for n in answers),
              "each answer tells the question: %r" % sorted({n.get_description() for n in answers}))
        right = [n for n in answers if n.get_name() == posed][0]
        act(right)
        check(wait_for(lambda: states(right).contains(Atspi.StateType.CHECKED), 5), "the right answer is checked")
        check(wait_for(lambda: states(next_buttons[0]).contains(Atspi.StateType.ENABLED), 5)
              and showing(next_buttons[0]), "\"Następne pytanie\" is showing and enabled")

    finally:
        stop(process)


main()
sys.exit(summary())
