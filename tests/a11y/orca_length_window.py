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
import os
import re
import subprocess
import sys
import tempfile
import time

# The version the window's title and the About box show, as the build declares it.
VERSION = os.environ["ZUMETRA_VERSION"]
STEP_TIMEOUT = 15.0
# How long Orca must stay quiet before a step that says what must not be heard passes.
QUIET_TIME = 1.0
# An utterance, then the voice Orca speaks it in: "SPEECH OUTPUT: 'tab ' {'established': …}".
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\{.*\})?\s*$")

# (what the user does, keys, ("type", text) or ("access", a menu's letter with Alt),
#  utterances Orca must say in this order,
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
    # A field is read whole, its last character too, however the focus arrives.
    ("Shift+Tab to the input, its whole text read", ["shift+Tab"], ["milimeter text.", "25"],
     []),
    ("Tab to the compute button again", ["Tab"], ["Vypočítať push button."], []),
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
    ("Enter closes the box, back in the input, read whole", ["Return"],
     ["milimeter text.", "1,5"], []),
    ("Shift+Tab twice to the from group", ["shift+Tab", "shift+Tab"], ["milimeter."], []),
    ("Down chooses centimeter", ["Down"], ["centimeter."], []),
    ("Tab twice to the input, now named centimeter", ["Tab", "Tab"],
     ["centimeter text.", "1,5"], []),
    # The screen reader asks for the word at the caret, at the end of the text too.
    ("Ctrl+Left and Ctrl+Right in the input", ["ctrl+Left", "ctrl+Right"], [], []),
    ("the program still answers: Tab to the compute button", ["Tab"],
     ["Vypočítať push button."], []),
    ("Shift+Tab back to the input", ["shift+Tab"], ["centimeter text.", "1,5"], []),
    ("Ctrl+Q: the save question", ["ctrl+q"],
     ["alert Uložiť.", "Chcete uložiť tieto zmeny?", "Ano push button."], []),
    ("Escape keeps the program", ["Escape"], ["centimeter text."], []),
    ("Ctrl+K: the file chooser", ["ctrl+k"], ["Uložiť ako dialog.", "Názov súboru: text."], []),
    ("Escape closes it", ["Escape"], ["centimeter text."], []),
    ("Ctrl+P: the print dialog and its printer", ["ctrl+p"],
     ["Tlačiť dialog.", "Názov: combo box.", "Tlač do súboru (PDF)"], []),
    ("Escape closes it", ["Escape"], ["centimeter text."], []),
    ("Tab to the compute button", ["Tab"], ["Vypočítať push button."], []),
    ("Ctrl+F6 to the area window, not visited yet", ["ctrl+F6"], [" Plocha", "milimeter štvorcový."], []),
    ("Shift+Tab to its compute button", ["shift+Tab"], ["Vypočítať push button."], []),
    # The two buttons have one name and one place: without the window's name it is silence.
    ("Ctrl+Shift+F6 back to the length window's button", ["ctrl+shift+F6"],
     ["Dĺžka, Vypočítať"], []),
    ("Ctrl+F6 to the area window's button", ["ctrl+F6"], ["Plocha, Vypočítať"], []),
    ("the menu Okno by its access key", [("access", "o")], ["Dĺžka.", "Okno"], []),
    ("its entry Dĺžka", ["Return"], [" Dĺžka", "Vypočítať push button."], []),
    # Apart: Orca drops a focus it hears of only after the next key has moved it on.
    ("F6 to the log", ["F6"], ["Doterajšie výsledky text."], []),
    ("the menu Okno from the log", [("access", "o")], ["Dĺžka.", "Okno"], []),
    ("its entry Dĺžka, the window in front: the focus goes into it", ["Return"],
     ["Vypočítať push button."], []),
    ("F6 to the log again", ["F6"], ["Doterajšie výsledky text."], []),
    ("Tab ten times to the last picture button", ["Tab"] * 10, ["Rôzne push button."], []),
    ("Tab past it into the window in front, which stays in front", ["Tab"],
     ["Vypočítať push button."], ["Plocha", "frame"]),
    ("F6 to the log once more", ["F6"], ["Doterajšie výsledky text."], []),
    ("Tab twice to the area window's picture button", ["Tab", "Tab"], ["Plocha push button."],
     []),
    ("Space brings the area window to the front", ["space"], [" Plocha", "Vypočítať"], []),
    ("F1 opens the help", ["F1"], [" Pomoc užívateľovi", "Zavrieť push button."], []),
    ("Escape closes it", ["Escape"], ["Vypočítať push button."], []),
    ("the About box from the help menu: every text of it", [("access", "p"), "o"],
     [" O programe ...", "ZUMETRA " + VERSION, "Bratislava", "Kontakt:", "Domovská stránka:",
      "OK push button."], []),
    ("Tab to the mail link", ["Tab"], ["@", "link"], []),
    ("Tab to the web link", ["Tab"], ["www.", "link"], []),
    ("Enter on it, which no program here opens: told", ["Return"],
     ["Odkaz sa nedá otvoriť: www."], []),
    ("Escape closes it", ["Escape"], ["Vypočítať push button."], []),
    ("the About box again: it opens on OK", [("access", "p"), "o"],
     [" O programe ...", "OK push button."], []),
    ("Enter closes it", ["Return"], ["Vypočítať push button."], []),
    ("F10 opens the file menu; Down to its entries, each with its shortcut",
     ["F10", "Down"], ["Súbor", "Otvoriť ...", "Ctrl+O"], []),
    ("Down to Uložiť výsledky", ["Down"], ["Uložiť výsledky", "Ctrl+S"], []),
    ("Escape closes the menu, back on the button at once", ["Escape"],
     ["Vypočítať push button."], []),
    ("the menu Súbor by its access key", [("access", "s")], ["Otvoriť ... Ctrl+O.", "Súbor"], []),
    ("Escape closes it, back on the button", ["Escape"], ["Vypočítať push button."], []),
    ("the font dialog", [("access", "s"), "p"], ["Vybrať písmo dialog."], []),
    ("Escape closes it, the window is heard", ["Escape"], ["Vypočítať push button."], []),
    ("the printer setup, its printer named", [("access", "s"), "n"],
     ["Nastavenie tlače dialog.", "Názov: combo box", "Súbor PDF"], []),
    ("Escape closes it, the window is heard", ["Escape"], ["Vypočítať push button."], []),
]


def dialog_rounds(folder, rounds):
    """The first save names the log; then save as over another existing file, which asks, and
    open, each accepted with a typed name, then F6 to the log and back: after every dialog the
    main window is heard again, with the focus it had, and what was saved or opened."""
    saved = os.path.join(folder, "vysledky.txt")
    other = os.path.join(folder, "ine.txt")
    with open(other, "wb") as existing:
        existing.write(b"iny subor\r\n")
    steps = [
        ("first save: Ctrl+S asks for a name", ["ctrl+s"],
         ["Uložiť ako dialog.", "Názov súboru: text."], []),
        ("first save: the name typed", [("type", saved)], [], []),
        ("first save: Return saves, told", ["Return"],
         [" Zumetra " + VERSION + " frame.", "Vypočítať push button.", "Uložené: vysledky.txt"], []),
    ]
    for round_number in range(1, rounds + 1):
        steps += [
            ("save as %d: the file chooser, its proposed name whole" % round_number, ["ctrl+k"],
             ["Uložiť ako dialog.", "Názov súboru: text.", "vysledky.txt"], []),
            ("save as %d: another existing file's name typed" % round_number,
             ["ctrl+a", ("type", other)], [], []),
            ("save as %d: Return, the replace question heard whole" % round_number, ["Return"],
             ["alert Uložiť.", "ine.txt“ už existuje. Chcete ho nahradiť?", "Nie push button."],
             []),
            ("save as %d: Ano replaces, the window is heard, the save told" % round_number, ["a"],
             [" Zumetra " + VERSION + " frame.", "Vypočítať push button.", "Uložené: ine.txt"], []),
            ("save as %d: F6 reads the log's line" % round_number, ["F6"],
             ["Doterajšie výsledky text.", "milimeter = 0.98425 palec."], []),
            ("save as %d: F6 back" % round_number, ["F6"], ["Vypočítať push button."], []),
            ("open %d: the file chooser" % round_number, ["ctrl+o"],
             ["Otvoriť dialog.", "Názov súboru: text."], []),
            ("open %d: a name typed" % round_number, [("type", saved)], [], []),
            ("open %d: Return opens, the window is heard, the open told" % round_number,
             ["Return"],
             [" Zumetra " + VERSION + " frame.", "Vypočítať push button.", "Otvorené: vysledky.txt"], []),
            ("open %d: F6 reads the log's first line" % round_number, ["F6"],
             ["Doterajšie výsledky text.", "25  milimeter = 0.98425 palec."], []),
            ("open %d: F6 back" % round_number, ["F6"], ["Vypočítať push button."], []),
        ]
    return steps


# The fuels window, whose groups choose a medium and a direction: the input is heard by unit
# and medium, the result by the unit it is in; then a save of the named log is told.
FUELS_STEPS = [
    ("the fuels window from the Okno menu", [("access", "o"), "z"],
     [" Rôzne", "petrolej letecký"], []),
    ("Tab twice to its input, named by unit and medium", ["Tab", "Tab"],
     ["liter petrolej text."], ["petrolej letecký text"]),
    ("type 2", ("type", "2"), [], []),
    ("Tab to the compute button", ["Tab"], ["Vypočítať push button."], []),
    ("Space computes: the result with the unit it is in", ["space"], ["1.56 kilogram"], ["->"]),
    ("Ctrl+S saves the named log, told", ["ctrl+s"], ["Uložené: vysledky.txt"], []),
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
    """Whether the fragments were said in this order; one utterance may hold several."""
    position = 0
    for utterance in said:
        offset = 0
        while position < len(expected) and expected[position] in utterance[offset:]:
            offset = utterance.index(expected[position], offset) + len(expected[position])
            position += 1
    return position == len(expected)


def wait_for(expected, speech, start, quiet):
    """Waits until `expected` was said in order; with `quiet`, then for Orca to fall quiet, so
    that what it must not say has had its chance."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while time.monotonic() < deadline:
        if in_order(expected, speech.since(start)):
            break
        time.sleep(0.05)
    if not quiet:
        return speech.since(start)
    count = speech.update()
    quiet_since = time.monotonic()
    while time.monotonic() - quiet_since < QUIET_TIME and time.monotonic() < deadline + 5:
        time.sleep(0.1)
        if speech.update() != count:
            count = len(speech.said)
            quiet_since = time.monotonic()
    return speech.since(start)


def send(keys, speech):
    if isinstance(keys, tuple):
        keys = [keys]
    for key in keys:
        if isinstance(key, tuple) and key[0] == "access":
            # Alt with a menu's letter. Qt hands each key to the screen reader before it takes
            # it, and on a busy machine takes a late Alt after the letter opened the menu, as a
            # lone Alt that closes it again; so the letter goes once Orca has heard the Alt.
            start = speech.update()
            xdotool("keydown", "alt")
            if not in_order(["left alt"], wait_for(["left alt"], speech, start, quiet=False)):
                raise Failure("Orca never heard Alt go down")
            xdotool("key", key[1])
            xdotool("keyup", "alt")
        elif isinstance(key, tuple):
            xdotool("type", "--delay", "60", key[1])
        else:
            xdotool("key", "--clearmodifiers", key)


def run(pid, speech_log, dialog_round_count):
    speech = Speech(speech_log)
    window = find_window(pid)
    start = speech.update()
    xdotool("windowactivate", "--sync", window)
    said = wait_for([" Dĺžka", "milimeter."], speech, start, quiet=False)
    if not in_order([" Dĺžka", "milimeter."], said):
        raise Failure("Orca did not present the length window at start; it said %r" % said)
    print("start: %r" % said)

    # In the run's own home, where the file chooser's completion finds nothing else.
    folder = tempfile.mkdtemp(prefix="files-", dir=os.path.expanduser("~"))
    for name, keys, expected, forbidden in (STEPS + dialog_rounds(folder, dialog_round_count)
                                            + FUELS_STEPS):
        start = speech.update()
        send(keys, speech)
        said = wait_for(expected, speech, start, quiet=bool(forbidden))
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
    parser.add_argument("--dialog-rounds", type=int,
                        default=int(os.environ.get("ZUMETRA_ORCA_DIALOG_ROUNDS", "2")),
                        help="save-as and open rounds (ZUMETRA_ORCA_DIALOG_ROUNDS, 2)")
    args = parser.parse_args()
    try:
        run(args.pid, args.speech_log, args.dialog_rounds)
    except (Failure, subprocess.SubprocessError) as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
