#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives a running zumetra through the AT-SPI accessibility bus, as a screen reader would.

It finds the length window's controls by their accessible roles, names and descriptions, types
a number into the input through EditableText, presses the compute button through its Action and
waits for the result label and the results log to show the conversion. Then it chooses the units
only through the radio buttons' own Toggle action, as a screen reader does, and checks that what
is computed is the pair it chose. Run it through
run-desktop-test.sh, which provides the X server, the D-Bus session and the program.
"""

import argparse
import os
import sys
import time

import pyatspi

APP_NAME = "zumetra"
FIND_TIMEOUT = 20.0
RESULT_TIMEOUT = 15.0

# Caption and hint of the length units this test names, top to bottom; the hint's leading blank
# is not part of the accessible description. The other units are checked against the rules
# every button follows, so a unit added to the table needs no line here.
STATED_UNITS = [
    ("milimeter", "milimeter [mm] - podielová jednotka dĺžky (SI)"),
    ("kilometer", "kilometer [km] - násobná jednotka dĺžky (SI)"),
    ("palec", "palec [in] - inch - angloamerická jednotka dĺžky"),
    ("yard", "yard [yd] - angloamerická jednotka dĺžky"),
    ("míla", "míla [mi] - mile - angloamerická jednotka dĺžky"),
]
# What milimeter, the designed from-unit, offers in the to group and what it does not.
INITIAL_TARGETS = ({"palec", "stopa", "yard"},
                   {"milimeter", "centimeter", "meter", "kilometer", "míla", "námorná míla"})

INPUT_DESCRIPTION = "Tu vložte vstupný údaj"
COMPUTE_NAME = "Vypočítať"
COMPUTE_DESCRIPTION = "Vykonať výpočet"
RESULT_DESCRIPTION = "Výsledok aktuálneho výpočtu, kopírovať: Ctrl+Shift+C"
LOG_NAME = "Doterajšie výsledky"
LOG_DESCRIPTION = "Doterajšie výsledky výpočtov"
EXPECTED_RESULT = "0.03937"
# The log line's end is one paragraph break in Qt's plain-text document, which the Text
# interface exposes as a single "\n".
EXPECTED_LOG = "1  milimeter = 0.03937 palec\n"
# What kilometer offers in the to group and what it does not.
KILOMETER_TARGETS = ({"stopa", "yard", "míla", "námorná míla"},
                     {"milimeter", "centimeter", "meter", "kilometer", "palec"})
# Units chosen by the Toggle action, the checked pair that results, and what computing 1 shows.
ACTION_STEPS = [
    ("from", "kilometer", ("kilometer", "míla"), "0.62137", "1  kilometer = 0.62137 míla\n"),
    ("to", "yard", ("kilometer", "yard"), "1093.61", "1  kilometer = 1093.61 yard\n"),
]


class Failure(Exception):
    pass


class Fatal(Failure):
    """A failure that waiting longer cannot cure."""


def children(acc):
    return [child for child in acc if child is not None]


def descendants(acc):
    for child in children(acc):
        yield child
        yield from descendants(child)


def describe(acc):
    return "%s %r (description %r)" % (acc.getRoleName(), acc.name, acc.description)


def has_state(acc, state):
    return acc.getState().contains(state)


def wait_for(what, probe, timeout):
    """Calls probe until it returns (True, value); fails with the last value seen."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            done, last = probe()
        except Fatal:
            raise
        except Failure as failure:
            done, last = False, str(failure)
        except Exception as error:  # the tree is still growing while the program starts
            done, last = False, "error: %s" % error
        if done:
            return last
        if time.monotonic() >= deadline:
            raise Failure("timed out after %.0f s waiting for %s; last seen: %s"
                          % (timeout, what, last))
        time.sleep(0.1)


def process_alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A dead child that the shell has not reaped yet.
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)

    def probe():
        if pid is not None and not process_alive(pid):
            raise Fatal("zumetra (pid %d) exited before it appeared on the bus" % pid)
        desktop.clearCache()
        seen = []
        for app in children(desktop):
            seen.append("%r (pid %d)" % (app.name, app.get_process_id()))
            if app.name == APP_NAME and (pid is None or app.get_process_id() == pid):
                return True, app
        return False, "applications " + (", ".join(seen) or "none")

    return wait_for("application %r on the accessibility bus" % APP_NAME, probe, FIND_TIMEOUT)


def only(matches, what):
    if len(matches) != 1:
        raise Failure("expected exactly one %s, found %d: %s"
                      % (what, len(matches), [describe(m) for m in matches]))
    return matches[0]


def find_one(root, role, what, name=None, description=None):
    return only([acc for acc in descendants(root)
                 if acc.getRole() == role
                 and (name is None or acc.name == name)
                 and (description is None or acc.description == description)], what)


def find_controls(app):
    """Waits until the length window is complete on the bus and returns its controls."""
    def probe():
        app.clearCache()
        window = find_one(app, pyatspi.ROLE_FRAME, "length window frame", name=" Dĺžka")
        controls = {
            "window": window,
            "from": find_one(window, pyatspi.ROLE_PANEL, "from group", name=" Z: "),
            "to": find_one(window, pyatspi.ROLE_PANEL, "to group", name=" Na: "),
            "input": find_one(window, pyatspi.ROLE_TEXT, "input edit",
                              description=INPUT_DESCRIPTION),
            "compute": find_one(window, pyatspi.ROLE_PUSH_BUTTON, "compute button",
                                name=COMPUTE_NAME),
            "result": find_one(window, pyatspi.ROLE_LABEL, "result label",
                               description=RESULT_DESCRIPTION),
            "button": find_one(app, pyatspi.ROLE_PUSH_BUTTON, "length picture button",
                               name="Dĺžka"),
            "log": find_one(app, pyatspi.ROLE_TEXT, "results log", name=LOG_NAME),
        }
        return True, controls

    return wait_for("the length window's controls", probe, FIND_TIMEOUT)


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_group(group, checked, offer=None):
    """Every button a radio button named and described by its unit, the stated ones as stated
    and in their order, one checked; offer is (enabled, disabled), or None for all enabled."""
    buttons = children(group)
    check(buttons and all(b.getRole() == pyatspi.ROLE_RADIO_BUTTON for b in buttons),
          "group %r should hold radio buttons, holds %s"
          % (group.name, [describe(b) for b in buttons]))
    captions = [button.name for button in buttons]
    check(all(captions) and len(set(captions)) == len(captions)
          and all(button.description for button in buttons),
          "in group %r every radio button should have a name of its own and a description: %s"
          % (group.name, [describe(b) for b in buttons]))
    stated = [(button.name, button.description) for button in buttons
              if button.name in dict(STATED_UNITS)]
    check(stated == STATED_UNITS,
          "in group %r expected radio buttons named and described %r, found %r"
          % (group.name, STATED_UNITS, stated))
    enabled, disabled = offer if offer is not None else (set(captions), set())
    for button in buttons:
        caption = button.name
        check(has_state(button, pyatspi.STATE_CHECKED) == (caption == checked),
              "in group %r radio button %r should %sbe checked"
              % (group.name, caption, "" if caption == checked else "not "))
        if caption in enabled or caption in disabled:
            check(has_state(button, pyatspi.STATE_ENABLED) == (caption in enabled),
                  "in group %r radio button %r should be %s"
                  % (group.name, caption, "enabled" if caption in enabled else "disabled"))
    check(enabled | disabled <= set(captions), "group %r lacks %s"
          % (group.name, sorted((enabled | disabled) - set(captions))))
    return captions


def do_action(acc, name):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(name in names, "%s offers no %s action, only %s" % (describe(acc), name, names))
    check(action.doAction(names.index(name)), "the %s action of %s failed" % (name, describe(acc)))


def press(acc):
    do_action(acc, "Press")


def checked_caption(group):
    group.clearCache()
    checked = [b.name for b in children(group) if has_state(b, pyatspi.STATE_CHECKED)]
    return checked[0] if len(checked) == 1 else checked


def compute_and_wait(controls, result_text, log_text):
    press(controls["compute"])
    result = controls["result"]
    log = controls["log"]

    def result_probe():
        result.clearCache()
        return result.name == result_text, "result label named %r" % result.name

    def log_probe():
        text = log.queryText().getText(0, -1)
        return text == log_text, "log text %r" % text

    wait_for("the result label to read %r" % result_text, result_probe, RESULT_TIMEOUT)
    wait_for("the results log to read %r" % log_text, log_probe, RESULT_TIMEOUT)
    print("result label %r, results log %r" % (result_text, log_text))


def check_names(controls, from_unit, target):
    """The input is named by the unit typed in, the result labelled by the target unit."""
    field = controls["input"]
    field.clearCache()
    check(field.name == from_unit, "the input is %s, expected the name %r" % (describe(field), from_unit))
    labels = [relation.getTarget(0).name
              for relation in controls["result"].getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    check(labels == [target], "the result label is labelled by %r, expected %r" % (labels, [target]))


def choose_by_action(controls):
    """Checks units through the Toggle action only, never a click, and computes each pair."""
    log_text = EXPECTED_LOG
    for group_key, caption, (from_unit, target), result_text, line in ACTION_STEPS:
        group = controls[group_key]
        button = only([b for b in children(group) if b.name == caption],
                      "radio button %r in group %r" % (caption, group.name))
        do_action(button, "Toggle")

        def pair_probe():
            pair = (checked_caption(controls["from"]), checked_caption(controls["to"]))
            return pair == (from_unit, target), "checked pair %r" % (pair,)

        wait_for("the pair %s -> %s to be checked" % (from_unit, target), pair_probe,
                 RESULT_TIMEOUT)
        check_group(controls["to"], target, KILOMETER_TARGETS)
        check_names(controls, from_unit, target)
        print("toggled %r: %s -> %s checked" % (caption, from_unit, target))
        log_text += line
        compute_and_wait(controls, result_text, log_text)


def run(pid):
    app = find_application(pid)
    print("found %r (pid %d) on the accessibility bus" % (app.name, app.get_process_id()))
    controls = find_controls(app)

    units = check_group(controls["from"], "milimeter")
    check(check_group(controls["to"], "palec", INITIAL_TARGETS) == units,
          "the two groups should hold the same units in the same order")
    print("both groups: %d radio buttons named and described by their units" % len(units))

    button = controls["button"]
    check(button.description == "Prepočet dĺžkových mier",
          "the length picture button is %s" % describe(button))
    check(controls["compute"].description == COMPUTE_DESCRIPTION,
          "the compute button is %s" % describe(controls["compute"]))
    log = controls["log"]
    check(log.description == LOG_DESCRIPTION, "the results log is %s" % describe(log))
    check(log.queryText().getText(0, -1) == "", "the results log is not empty at start")
    # Without a result the label has no text of its own and takes the name of its unit.
    check(controls["result"].name == "palec", "the result label is %s at start" % describe(controls["result"]))

    check_names(controls, "milimeter", "palec")
    field = controls["input"]
    check(field.queryEditableText().insertText(0, "1", 1), "inserting text into the input failed")
    typed = field.queryText().getText(0, -1)
    check(typed == "1", "the input reads %r after typing 1" % typed)
    print("typed 1 into %s" % describe(field))
    compute_and_wait(controls, EXPECTED_RESULT, EXPECTED_LOG)
    choose_by_action(controls)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, help="process id of the zumetra to test")
    args = parser.parse_args()
    try:
        run(args.pid)
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
