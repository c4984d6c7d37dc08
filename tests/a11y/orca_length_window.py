#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a blind user hears: the length window driven by keys alone, with Orca listening.

Keys go to the real program through the X server (xdotool), as a keyboard sends them; what
Orca would say is read from its debug log, where every utterance is a "SPEECH OUTPUT" line.
Each step sends keys and waits until Orca has said the expected things, in order. Run it
through run-desktop-test.sh --screen-reader, which provides the X server, the window manager,
the D-Bus session, Orca and the program.
"""

import argparse
import re
import subprocess
import sys
import time

STEP_TIMEOUT = 15.0
QUIET_TIME = 1.0
# An utterance, then the voice Orca speaks it in: "SPEECH OUTPUT: 'tab ' {'established': …}".
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?\s*$")

# (what the user does, keys or ("type", text), utterances Orca must say in this order,
#  fragments it must not say)
STEPS = [
    ("Tab to the to group", ["Tab"], [" Na: ", "palec."], []),
    ("Tab to the input, named by its unit", ["Tab"], ["milimeter text.",
                                                     "Tu vložte vstupný údaj."], []),
    ("type 25", ("type", "25"), [], []),
    ("Tab to the compute button", ["Tab"], ["Vypočítať push button."], []),
    ("Space computes, the result is heard", ["space"], ["0.98425 palec"], []),
    ("Tab goes round to the from group, not to the frame", ["Tab"],
     [" Z: ", "milimeter."], ["frame"]),
    ("Shift+Tab back to the compute button", ["shift+Tab"], ["Vypočítať push button."], []),
    ("F6 to the log, its line read", ["F6"],
     ["Doterajšie výsledky text.", "25  milimeter = 0.98425 palec."], []),
    ("Ctrl+End after the last line", ["ctrl+End"], ["blank"], []),
    ("Up reads the computed line", ["Up"], ["25  milimeter = 0.98425 palec"], []),
    ("F6 back to the converter window", ["F6"], ["Vypočítať push button."], []),
    ("Shift+Tab to the input", ["shift+Tab"], ["milimeter text."], []),
    ("type a comma", ("type", "1,5"), [], []),
    ("Tab to the compute button", ["Tab"], ["Vypočítať push button."], []),
    ("Space: the input error is heard", ["space"],
     ["Chyba vstupných dát.", "Opakujte vstup !!!", "OK push button."], []),
    ("Enter closes the box, back in the input", ["Return"], ["milimeter text."], []),
    ("Shift+Tab twice to the from group", ["shift+Tab", "shift+Tab"], ["milimeter."], []),
    ("Down chooses centimeter", ["Down"], ["centimeter."], []),
    ("Tab twice to the input, now named centimeter", ["Tab", "Tab"], ["centimeter text."], []),
    ("Ctrl+Q: the save question", ["ctrl+q"],
     ["alert Uložiť.", "Chcete uložiť tieto zmeny?", "Ano push button."], []),
    ("Escape keeps the program", ["Escape"], ["centimeter text."], []),
    ("Ctrl+K: the file chooser", ["ctrl+k"], ["Uložiť ako dialog.", "Názov súboru: text."], []),
    ("Escape closes it", ["Escape"], ["centimeter text."], []),
    ("Ctrl+P: the print dialog", ["ctrl+p"], ["Tlačiť dialog."], []),
    ("Escape closes it", ["Escape"], ["centimeter text."], []),
]


class Failure(Exception):
    pass


class Speech:
    """The utterances in Orca's debug log, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.said = []

    def update(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            self.said = [match.group(1) for match in map(SPEECH.search, log) if match]
        return len(self.said)

    def since(self, start):
        self.update()
        return self.said[start:]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, capture_output=True, timeout=30)


def find_window(pid):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", "Zumetra"],
                               capture_output=True, text=True, timeout=30)
        windows = found.stdout.split()
        if windows:
            return windows[0]
        time.sleep(0.2)
    raise Failure("the main window of pid %d did not appear" % pid)


def in_order(expected, said):
    position = 0
    for utterance in said:
        if position < len(expected) and expected[position] in utterance:
            position += 1
    return position == len(expected)


def wait_for(expected, speech, start):
    """Waits until `expected` was said in order, then for Orca to fall quiet."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while time.monotonic() < deadline:
        if in_order(expected, speech.since(start)):
            break
        time.sleep(0.1)
    count = speech.update()
    quiet_since = time.monotonic()
    while time.monotonic() - quiet_since < QUIET_TIME and time.monotonic() < deadline + 5:
        time.sleep(0.1)
        if speech.update() != count:
            count = len(speech.said)
            quiet_since = time.monotonic()
    return speech.since(start)


def run(pid, speech_log):
    speech = Speech(speech_log)
    window = find_window(pid)
    start = speech.update()
    xdotool("windowactivate", "--sync", window)
    said = wait_for([" Dĺžka", "milimeter."], speech, start)
    if not in_order([" Dĺžka", "milimeter."], said):
        raise Failure("Orca did not present the length window at start; it said %r" % said)
    print("start: %r" % said)

    for name, keys, expected, forbidden in STEPS:
        start = speech.update()
        if isinstance(keys, tuple):
            xdotool("type", "--delay", "120", keys[1])
        else:
            for key in keys:
                xdotool("key", "--clearmodifiers", key)
        said = wait_for(expected, speech, start)
        print("%s: %r" % (name, said))
        if not in_order(expected, said):
            raise Failure("%s: expected Orca to say %r in this order, it said %r"
                          % (name, expected, said))
        for fragment in forbidden:
            if any(fragment in utterance for utterance in said):
                raise Failure("%s: Orca said %r, which it should not: %r"
                              % (name, fragment, said))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True, help="process id of the zumetra")
    parser.add_argument("--speech-log", required=True, help="Orca's debug log")
    args = parser.parse_args()
    try:
        run(args.pid, args.speech_log)
    except (Failure, subprocess.SubprocessError) as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
