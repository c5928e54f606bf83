#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader on Windows reads of the installed program, through UI
# Automation: tests/windows/uia_reader.exe run under Wine beside the program
# (installed by its setup and started from its shortcut in Wine's own desktop,
# tests/windows/wine_common.py). Checked: the number line "Oś liczbowa" and the
# number it stands at (the picture's description follows a click), the digits
# 0 to 6, in the exercise mode a posed question and its seven answers, each
# telling the question, and that the focus-changed event follows Tab. Wine 10's
# UI Automation client has no control patterns (GetCurrentPattern is a stub and
# of the patterns' properties only Value.IsReadOnly and LegacyIAccessible's
# child id and role are read): a RangeValue that it cannot read is said so,
# loudly, and not counted. Runs inside the Debian 13 root.
#   tests/windows/uia_program.py SETUP.exe WORK_FOLDER
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_common import (ABOUT, MAIN, SETTINGS, Element, Installation, WineSession, check,  # noqa: E402
                         summary, wait_for)

DIGITS = [str(d) for d in range(7)]
# In the settings dialog's client area: the exercise's tick, its number form, OK.
EXERCISE = (410 + 13 + 69, 184 + 22 + 8)
NUMBER_FORM = (410 + 13 + 32 + 24, 184 + 48 + 48 + 8)
SETTINGS_OK = (25 + 68, 245 + 22)


def offset(origin, place):
    return origin[0] + place[0], origin[1] + place[1]


def named(tree, kind, name=None):
    return [e for e in tree if e.type == kind and (name is None or e.name == name)]


def picture_group(tree):
    groups = named(tree, "Group", "Obraz liczby")
    return groups[0] if groups else None


def check_main_tree(session):
    tree = session.tree(MAIN)
    for element in tree:
        print("   ", element.line)
    sliders = named(tree, "Slider")
    check([s.name for s in sliders] == ["Oś liczbowa"], "one number line, a Slider named \"Oś liczbowa\" (%s)"
          % [s.name for s in sliders])
    digits = sorted(e.name for e in named(tree, "Text") if e.name in DIGITS and "offscreen" not in e.flags)
    check(digits == DIGITS, "the digits 0 to 6 are shown as texts (%s)" % digits)
    group = picture_group(tree)
    check(group and group.fields.get("description") == "5",
          "the picture tells the number the line stands at, 5 (%s)" % (group.fields if group else None))
    if sliders:
        slider = sliders[0]
        if "range" in slider.fields or "range-property" in slider.fields:
            check(slider.fields.get("range", slider.fields.get("range-property")).startswith("5"),
                  "the number line's RangeValue is 5 (%s)" % slider.fields)
        else:
            print("NOT PROVABLE under Wine 10: the number line's RangeValue (no control pattern reaches a client: "
                  "GetCurrentPatternAs is a stub, RangeValue.Value not among the pattern properties read)")
    return tree


def check_value_follows(session, tree):
    label = named(tree, "Text", "3")[0]
    session.click(label.centre())
    group = wait_for(lambda: (picture_group(session.tree(MAIN)) or Element('element Group "" ')).fields.get(
        "description") == "3", 10)
    check(group, "a click on the digit 3: the picture tells 3")
    check(len(named(session.tree(MAIN), "Image")) == 3, "three shapes are in the tree")


def check_focus_follows(session):
    """The about dialog opened, then Tab twice: the focus-changed event names each control the focus goes to."""
    out = os.path.join(session.work, "focus.log")
    with open(out, "w") as log:
        follower = subprocess.Popen(["wine", os.path.join(session.tools, "uia_reader.exe"), "focus", "20"],
                                    env=session.env, stdout=log, stderr=subprocess.DEVNULL)
        session.processes.append(follower)
        wait_for(lambda: any(line.startswith("handler") for line in lines_of(out)), 20)
        session.click(named(session.tree(MAIN), "MenuItem", "   o programie")[0].centre())
        opened = wait_for(lambda: ABOUT in session.windows(), 10)
        time.sleep(1)
        session.key("Tab")
        time.sleep(1)
        session.key("Tab")
        time.sleep(1)
        follower.wait(30)
    got = lines_of(out)
    for line in got:
        print("   ", line)
    check(opened, "the about dialog opens")
    check("handler added" in got, "the focus-changed event handler is taken")
    events = [Element(line) for line in got if line.startswith("event-focus ")]
    named_events = [(e.type, e.name) for e in events]
    check(("Button", "OK") in named_events, "the dialog opens with the focus on its OK (%s)" % named_events)
    # Tab, Tab from OK: the text, then the link (the dialog's tab order), each named by an event.
    after = named_events[named_events.index(("Button", "OK")):] if ("Button", "OK") in named_events else []
    moves = [event for event in after if event[0] in ("Edit", "Hyperlink")]
    check(moves == [("Edit", "Informacje o programie"), ("Hyperlink", "tamburekplus.example")],
          "Tab, Tab: the focus events name the text, then the link (%s)" % moves)
    polled = [Element(line) for line in got if line.startswith("polled-focus ")]
    if all(e.type == "Pane" for e in polled):
        print("NOT PROVABLE under Wine 10: GetFocusedElement (it names Wine's desktop window, never the "
              "program's control, in Wine's own desktop)")
    session.key("Escape")
    if not wait_for(lambda: ABOUT not in session.windows(), 5):
        client = session.windows()[ABOUT]["client"]
        session.click(offset(client, (277 + 55, 318 + 14)))
        wait_for(lambda: ABOUT not in session.windows(), 5)


def check_exercise(session):
    session.click(named(session.tree(MAIN), "MenuItem", "Ustawienia")[0].centre())
    if not check(wait_for(lambda: SETTINGS in session.windows(), 10), "the settings dialog opens"):
        return
    client = session.windows()[SETTINGS]["client"]
    for place in (EXERCISE, NUMBER_FORM, SETTINGS_OK):
        session.click(offset(client, place))
        time.sleep(0.5)
    check(wait_for(lambda: SETTINGS not in session.windows(), 5), "OK closes the settings dialog")
    time.sleep(1)
    tree = session.tree(MAIN)
    for element in tree:
        print("   ", element.line)
    group = picture_group(tree)
    posed = group.fields.get("description") if group else None
    check(posed in DIGITS, "a number question is posed: %r" % posed)
    answers = [e for e in named(tree, "RadioButton") if e.name in DIGITS and "offscreen" not in e.flags]
    check(sorted(a.name for a in answers) == DIGITS, "seven answers \"0\" to \"6\" are shown (%s)"
          % sorted(a.name for a in answers))
    told = sorted({a.fields.get("description", a.fields.get("help")) for a in answers})
    check(told == ["Pytanie: %s" % posed], "each answer tells the question (%s)" % told)
    next_question = [e for e in tree if e.type == "Button" and e.name != "OK"]
    check(next_question and all("disabled" in e.flags for e in next_question),
          "the next question's button waits (%s)" % [e.line for e in next_question])
    right = [a for a in answers if a.name == posed]
    if right:
        session.click(right[0].centre())
        enabled = wait_for(lambda: any(e.type == "Button" and "disabled" not in e.flags and e.name != "OK"
                                       for e in session.tree(MAIN)), 10)
        check(enabled, "the right answer clicked: the next question's button is enabled")


def lines_of(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as file:
            return file.read().splitlines()
    except FileNotFoundError:
        return []


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: tests/windows/uia_program.py SETUP.exe WORK_FOLDER")
    setup, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    began = time.monotonic()
    with WineSession(work) as session:
        installation = Installation(session, setup)
        if not check(installation.exit_code == 0 and installation.shortcuts, "the program is installed"):
            return summary()
        with open(os.path.join(work, "program.log"), "w") as log:
            installation.start(log)
            if check(wait_for(lambda: MAIN in session.windows(), 30, every=0.3), "the main window shows"):
                time.sleep(2)
                tree = check_main_tree(session)
                check_value_follows(session, tree)
                check_focus_follows(session)
                check_exercise(session)
    print("    %.0f s in all" % (time.monotonic() - began))
    return summary()


if __name__ == "__main__":
    sys.exit(main())
