#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TamburekPlus contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Orca screen reader speaks while a child plays with the keyboard
# alone: a shape round and a number round of the exercise. Orca's debug log is
# the witness (each spoken text is a "SPEECH OUTPUT:" line); the expected
# questions are read from the program over AT-SPI. Runs inside
# tests/with-display.sh, dbus-run-session and tests/with-pulse.sh, so nothing
# touches a real session: Orca speaks through a speech-dispatcher of the
# test's own, which plays on the private sound server (without a sound server
# its speech modules wait on their audio output and Orca stops answering).
# A decoy process named "orca" stands for the user's own screen reader, which
# the test must leave alone.
#   tests/orca_round.py PROGRAM
import os
import shutil
import subprocess
import sys
import tempfile
import time

from atspi_common import Atspi, check, descendants, find_app, press_menu_item, summary, wait_for
from orca_common import SLIDER_AT_5, Orca, SpeechDispatcher, as_said_by, orca_version, slider_utterance


def decoy_orca(folder):
    """A process of the same user named "orca", standing for the user's own screen reader."""
    decoy = os.path.join(folder, "decoy", "orca")
    os.makedirs(os.path.dirname(decoy))
    shutil.copy("/bin/sleep", decoy)
    return subprocess.Popen([decoy, "600"])


# Each step of the number line, by key, by a click on a digit or beside the slider's thumb, with all that Orca
# says of it: the number once, as the slider's value. (The picture of the big number around the slider made
# Orca 48 and 51 say it twice, the second time as the picture's new description.) A click on the digit the
# slider stands at changes nothing and says nothing. Orca 48 and 51 also say the key typed, left out here.
NUMBER_LINE_STEPS = (
    ("key", "Right", ["6"]),
    ("key", "Left", ["5"]),
    ("key", "Home", ["0"]),
    ("key", "End", ["6"]),
    ("key", "Page_Down", ["5"]),
    ("digit", "2", ["2"]),
    ("digit", "2", []),
    ("slider", "right of the thumb", ["3"]),
    ("slider", "left of the thumb", ["2"]),
)


def key_echo(utterance, key_name):
    return utterance.lower() == key_name.replace("_", " ").lower()


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.2)
    subprocess.run(["xdotool", "click", "1"], check=True)


def step(app, way, what):
    """One step of the number line: a key, a click on the digit `what`, or a click on the slider's channel
    beside its thumb (20 pixels inside either end: away from the thumb, and from the arrowhead that lies
    over the channel's last 10)."""
    if way == "key":
        subprocess.run(["xdotool", "key", what], check=True)
        return
    nodes = list(descendants(app))
    if way == "digit":
        label = next(n for n in nodes if n.get_role() == Atspi.Role.LABEL and n.get_name() == what
                     and n.get_state_set().contains(Atspi.StateType.SHOWING))
        box = label.get_extents(Atspi.CoordType.SCREEN)
        click(box.x + box.width // 2, box.y + box.height // 2)
        return
    slider = next(n for n in nodes if n.get_role() == Atspi.Role.SLIDER)
    box = slider.get_extents(Atspi.CoordType.SCREEN)
    click(box.x + (box.width - 20 if what.startswith("right") else 20), box.y + box.height // 2)


def key(orca, name, then=0.15):
    orca.mark()
    subprocess.run(["xdotool", "key", name], check=True)
    time.sleep(then)


def answers(app):
    return [n for n in descendants(app) if n.get_role() == Atspi.Role.RADIO_BUTTON and n.get_name() in "0123456"
            and len(n.get_name()) == 1]


def focused_answer(app):
    for n in answers(app):
        if n.get_state_set().contains(Atspi.StateType.FOCUSED):
            return n
    return None


def tab_until(orca, words, most=25):
    for _ in range(most):
        key(orca, "Tab")
        if orca.hears(words, 1.5):
            return True
    return False


def open_settings(orca, program, by_keyboard=False):
    """Opens the settings through the menu item's action over AT-SPI, or as a keyboard user does: Alt
    takes the menu bar, Enter runs its first item."""
    orca.mark()
    if by_keyboard:
        key(orca, "alt", 0.5)
        subprocess.run(["xdotool", "key", "Return"], check=True)
    else:
        press_menu_item(program, "Ustawienia")
    return orca.hears(["ustawienia programu dialog"], 8)


def posed_number(app):
    area = next((n for n in descendants(app) if n.get_name() == "Obraz liczby"), None)
    question = answers(app)[0].get_description()
    if question.startswith("Pytanie: ") and question[9:].isdigit():
        return int(question[9:]), question
    shapes = sum(1 for i in range(area.get_child_count())
                 if area.get_child_at_index(i).get_state_set().contains(Atspi.StateType.SHOWING)
                 and area.get_child_at_index(i).get_role() != Atspi.Role.RADIO_BUTTON
                 and area.get_child_at_index(i).get_name().split(" ")[0] in ("kółko", "kwadrat", "romb", "trójkąt"))
    return shapes, question


def answer_round(orca, app, kind):
    number, question = posed_number(app)
    check(question.startswith("Pytanie: "), "%s question on the tree: %r" % (kind, question))
    check(orca.hears([question], 8), "%s question spoken when posed: %r" % (kind, question))
    focus = focused_answer(app)
    check(focus is not None, "an answer has the focus")
    if focus is None:
        return
    here = int(focus.get_name())
    while here != number:
        key(orca, "Right" if number > here else "Left")
        here += 1 if number > here else -1
        check(orca.hears([str(here)], 3), "answer %d speaks its number on focus" % here)
    # Orca 43 answers each key only when it has done with the event in hand, and Qt 6.4 waits 0.1 s
    # for that answer before it gives the key to the program as well: where-am-I pressed while Orca
    # still presents the new focus would also reach the answer as Enter and choose it. A listener
    # waits for the speech; so does the test.
    check(orca.settle(), "Orca has done with the focus on answer %d" % number)
    key(orca, "KP_Enter")
    check(orca.hears([question], 4), "where-am-I repeats the question: %r" % orca.since_mark())
    key(orca, "space")
    check(orca.hears(["Następne pytanie", "button"], 5), "the right answer is accepted and the focus is on "
          "\"Następne pytanie\": %r" % orca.since_mark())


def main():
    program = sys.argv[1]
    folder = tempfile.mkdtemp()
    decoy = decoy_orca(folder)
    speech = SpeechDispatcher(folder)
    check(wait_for(speech.ready, 10), "the test's own speech-dispatcher listens")
    orca = Orca(folder)
    app_process = None
    try:
        check(orca.hears(["Screen reader on"], 20), "Orca starts")
        orca.mark()
        app_process = subprocess.Popen([program], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        version = orca_version()
        expected = as_said_by(SLIDER_AT_5, version)
        if orca.hears([expected], 10):
            time.sleep(0.5)
            check(slider_utterance(orca.since_mark()) == expected,
                  "at start Orca %d says of the number line exactly %r: %r" % (version, expected, orca.since_mark()))
        else:
            key(orca, "KP_Enter")   # Orca can miss the very first focus; where-am-I repeats it
            check(orca.hears(["Oś liczbowa", "slider", "5"], 5),
                  "at start (where-am-I): the slider and its value: %r" % orca.since_mark())
        app = wait_for(lambda: find_app(os.path.basename(program), app_process.pid), 10)
        check(app is not None, "the program is on the bus")
        # What Orca says of a step is all it says until it is quiet before the next one.
        made = None
        for way, what, said in NUMBER_LINE_STEPS + ((None, None, None),):
            check(orca.settle(), "Orca is quiet before the next step")
            if made:
                uttered = [u for u in orca.since_mark() if not (made[0] == "key" and key_echo(u, made[1]))]
                check(uttered == made[2], "%s %s: Orca says %r: %r" % (made + (orca.since_mark(),)))
            if way is None:
                break
            orca.mark()
            step(app, way, what)
            made = (way, what, said)
            orca.hears(said, 3)

        # A shape round: the exercise switched on, with its designed questions as shapes.
        check(open_settings(orca, program), "the settings open")
        key(orca, "Tab")
        check(orca.hears(["Kółka", "selected radio button"], 3),
              "Tab enters the shapes group at the selected circles: %r" % orca.since_mark())
        check(tab_until(orca, ["Włącz tryb ćwiczenia"]), "Tab reaches the exercise option")
        key(orca, "space")
        check(orca.hears(["checked"], 3), "Space ticks it")
        check(tab_until(orca, ["Grupa kształtów", "selected radio button"]),
              "Tab enters the question kind at the selected shapes")
        check(tab_until(orca, ["OK", "button"]), "Tab reaches OK")
        key(orca, "space")
        answer_round(orca, app, "shape")
        key(orca, "space")
        number, question = posed_number(app)
        check(orca.hears([question], 8), "\"Następne pytanie\" poses the next question, spoken: %r" % question)

        # A number round: the settings opened again by the keyboard while the exercise is on;
        # after OK the focus is back on the answers and the new question is spoken.
        check(open_settings(orca, program, by_keyboard=True), "the settings again, by Alt and Enter: %r"
              % orca.since_mark())
        check(tab_until(orca, ["Grupa kształtów", "selected radio button"]), "Tab to the question kind")
        key(orca, "Down")
        check(orca.hears(["Liczba"], 3), "Down selects numbers")
        check(tab_until(orca, ["OK", "button"]), "Tab reaches OK")
        key(orca, "space")
        answer_round(orca, app, "number")

        # The about text, whose words say they are Polish. Orca 43 reads the text's
        # language and asks its speech generator for that voice, but then speaks with the
        # voice of its own settings, whose language follows the system's locale: the
        # languages it gave speech-dispatcher are recorded, the program's part is checked.
        print("languages asked of speech-dispatcher for the controls:", sorted(set(speech.languages())))
        asked = len(speech.languages())
        polish_requests = orca.log().count("voice requested with language='pl'")
        orca.mark()
        press_menu_item(program, "o programie")
        check(orca.hears(["O programie", "dialog"], 8), "the about dialog opens")
        key(orca, "Tab")
        check(orca.hears(["Informacje o programie", "TamburekPlus - wersja"], 5),
              "Tab reaches the about text, whose first line is read: %r" % orca.since_mark())
        print("languages asked of speech-dispatcher for the about text:", speech.languages()[asked:])
        # Orca 43 and 48 log the voice they asked for; Orca 51 logs no such line, but
        # switches speech-dispatcher to Polish.
        check(orca.log().count("voice requested with language='pl'") > polish_requests
              or "pl" in speech.languages()[asked:],
              "Orca reads the about text's language as Polish (a Polish voice requested)")
        key(orca, "Escape")
    finally:
        if app_process:
            app_process.terminate()
            app_process.wait(10)
        orca.stop()
        print("Orca said:", " | ".join(orca.spoken()))
        check(speech.stop(), "the speech-dispatcher and its speech modules have ended")
        check(decoy.poll() is None, "the other process named \"orca\" is still running")
        decoy.kill()
        decoy.wait()
        shutil.rmtree(folder, ignore_errors=True)


main()
sys.exit(summary())
