#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program on a private X server, typed into and ended the hard way; started again,
it must offer the unsaved log back ("Ano") with everything typed more than two seconds before
the end, nothing that was not typed, and the file the log belonged to. Nothing the program
writes to standard error may be a sanitizer's report (the same test runs on the ASan build).

Usage: kill_loop.py ZUMETRA MODE [RUNS] [SEED]
MODE: kill (SIGKILL, RUNS rounds of one log typed into, computed and saved, each round's
instance started by the previous round's recovery), term (SIGTERM), xserver (the X server
killed), two (two instances)."""

import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The copy's promise, and what delivery of the keys and the write itself may add to it: more in
# a sanitizer build, which takes each key several times as long.
PROMISE = 2.0
SLACK = float(os.environ.get("ZUMETRA_DELIVERY_SLACK", "0.5"))

ZUMETRA, MODE = sys.argv[1], sys.argv[2]
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 1
RNG = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 21)
# xdotool types only what the server's keymap holds; Slovak letters are the unit tests' part.
WORDS = "meter palec yard 0.03937 mila 12.5 stopa".split()
INITIAL = "prvý riadok\n"
# What computing 1 in the length window, as it starts, appends to the log.
COMPUTED = "1  milimeter = 0.03937 palec\n"

if not shutil.which("xdotool") or not shutil.which("Xvfb"):
    print("xdotool or Xvfb missing")
    sys.exit(77)

home = tempfile.mkdtemp(prefix="zumetra-recovery-")
state = os.path.join(home, "state")
runtime = os.path.join(home, "runtime")
os.makedirs(runtime, mode=0o700)
# Every instance's standard error, in the order written.
errors = os.path.join(home, "stderr.txt")
# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer begin a report with.
SANITIZER_REPORT = re.compile(r"ERROR: \w+Sanitizer|runtime error:|\w+Sanitizer:DEADLYSIGNAL")


# Every X server started, so that a failure ends them too: one left running would hold the
# test's output open until its time is up.
servers = []


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check_no_sanitizer_report(when):
    with open(errors, errors="replace") as output:
        text = output.read()
    found = SANITIZER_REPORT.search(text)
    if found:
        fail("%s: a sanitizer reported:\n%s" % (when, text[max(0, found.start() - 200):][:4000]))


class XServer:
    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "1024x768x24"],
            pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.display = ":" + pipe.readline().strip()
        servers.append(self)

    def kill(self):
        self.process.kill()
        self.process.wait()


def xdotool(x, *args, check=True):
    result = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=x.display),
                            capture_output=True, text=True)
    if check and result.returncode != 0:
        fail("xdotool %s: %s" % (" ".join(args), result.stderr))
    return result.stdout


def find_window(x, name, timeout=10.0, pid=None):
    """The first visible window so named, as (id, left, top, width, height), or None."""
    end = time.monotonic() + timeout
    # Without --all, xdotool takes a window that meets any one of the conditions.
    owner = ["--all", "--pid", str(pid)] if pid else []
    while time.monotonic() < end:
        for window in xdotool(x, "search", "--onlyvisible", *owner, "--name", name,
                              check=False).split():
            geometry = dict(line.split("=") for line in
                            xdotool(x, "getwindowgeometry", "--shell", window).split())
            left, top = int(geometry["X"]), int(geometry["Y"])
            width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
            if width > 100:
                return window, left, top, width, height
        time.sleep(0.05)
    return None


def start(x, log_file):
    environment = dict(os.environ, DISPLAY=x.display, QT_QPA_PLATFORM="xcb",
                       XDG_STATE_HOME=state, XDG_RUNTIME_DIR=runtime, HOME=home,
                       LC_ALL="C.UTF-8")
    with open(errors, "ab") as output:
        return subprocess.Popen([ZUMETRA] + ([log_file] if log_file else []), env=environment,
                                stdout=subprocess.DEVNULL, stderr=output)


def main_window(x, program=None):
    window = find_window(x, "^ Zumetra [0-9]", pid=program.pid if program else None)
    if window is None:
        fail("no main window")
    return window


def wait_for_focus(x, window, what):
    """Without a window manager the program itself gives a window the keyboard, a moment after
    the window is mapped or clicked; until then a key may go to another of its windows. With
    the focus on the root, keys go to the window under the pointer, which callers put there."""
    root = xdotool(x, "search", "--maxdepth", "0", "--name", "").split()[0]
    end = time.monotonic() + 10
    while (focus := xdotool(x, "getwindowfocus", "-f", check=False).strip()) not in (
            window, root, "1"):
        if time.monotonic() > end:
            fail("%s (%s) never got the keyboard: %s has it" % (what, window, focus))
        time.sleep(0.02)


def point_at_log(x, program=None):
    """Puts the pointer on the log and returns the main window's id."""
    window, left, top, width, height = main_window(x, program)
    # Memo1, low on the right of the client area, below the last line of text.
    xdotool(x, "mousemove", str(left + width - 120), str(top + height - 60))
    return window


def compute(x, first):
    """F6 to the length window, computes there and F6 back to the log's end. The first time
    the focus comes to the from group and goes on to type 1 into the input; later it comes
    back to the compute button."""
    xdotool(x, "key", "F6")
    if first:
        xdotool(x, "key", "Tab", "Tab")
        xdotool(x, "type", "--delay", "0", "1")
        xdotool(x, "key", "Tab")
    xdotool(x, "key", "space", "F6", "ctrl+End")


def type_for(x, seconds, save_chance=0.0, last_save_before_end=0.0):
    """Types words and line ends at the log's end, and now and then computes and (with
    `save_chance` a step, until `last_save_before_end` before the end) saves, for about
    `seconds`; returns the text the log gained, the time by which each prefix had been sent,
    as (time, length) pairs, and the saves sent, as the same pairs."""
    window = point_at_log(x)
    xdotool(x, "click", "1")
    wait_for_focus(x, window, "the main window")
    xdotool(x, "key", "ctrl+End")
    typed = ""
    sent = []
    saves = []
    computed = False
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if RNG.random() < 0.15:
            compute(x, not computed)
            computed = True
            typed += COMPUTED
            sent.append((time.monotonic(), len(typed)))
            continue
        if RNG.random() < save_chance and time.monotonic() < end - last_save_before_end:
            xdotool(x, "key", "ctrl+s")
            saves.append((time.monotonic(), len(typed)))
            continue
        word = RNG.choice(WORDS)
        xdotool(x, "type", "--delay", "0", word)
        typed += word
        if RNG.random() < 0.3:
            xdotool(x, "key", "Return")
            typed += "\n"
        else:
            xdotool(x, "type", "--delay", "0", " ")
            typed += " "
        sent.append((time.monotonic(), len(typed)))
        time.sleep(RNG.uniform(0.02, 0.15))
    return typed, sent, saves


def copies():
    if not os.path.isdir(state):
        return []
    return [name for name in os.listdir(os.path.join(state, "zumetra"))
            if name.endswith(".recovery")] if os.path.isdir(os.path.join(state, "zumetra")) else []


def write_log(log_file, text):
    with open(log_file, "wb") as file:
        file.write(text.replace("\n", "\r\n").encode("cp1250"))


def read_log(log_file):
    with open(log_file, "rb") as file:
        return file.read().decode("cp1250").replace("\r\n", "\n")


def recover(x, log_files, argument=None):
    """Starts the program, answers "Ano" and saves; returns which file changed."""
    before = {name: os.stat(name).st_mtime_ns for name in log_files}
    program = start(x, argument)
    box = find_window(x, "^Obnoviť$", pid=program.pid)
    if box is None:
        program.kill()
        fail("no recovery question")
    window, left, top, width, height = box
    xdotool(x, "mousemove", str(left + width // 2), str(top + height // 2))
    wait_for_focus(x, window, "the recovery question")
    xdotool(x, "key", "Return")
    # The question is gone before the log takes keys.
    end = time.monotonic() + 10
    while find_window(x, "^Obnoviť$", timeout=0, pid=program.pid) is not None:
        if time.monotonic() > end:
            program.kill()
            fail("the recovery question stayed after Return")
        time.sleep(0.05)
    # Without a window manager a click makes the window active again, for its shortcuts.
    window = point_at_log(x, program)
    xdotool(x, "click", "1")
    wait_for_focus(x, window, "the main window")
    xdotool(x, "key", "ctrl+s")
    end = time.monotonic() + 10
    while time.monotonic() < end:
        changed = [name for name in log_files if os.stat(name).st_mtime_ns != before[name]]
        if changed:
            return program, changed[0]
        time.sleep(0.05)
    program.kill()
    fail("Ctrl+S after Ano saved no log file")


def check(recovered, typed, sent, ended, run, base=INITIAL):
    """Whether the log that came back is `base` and what was typed until at most two seconds
    before the end; returns how long before the end the last character it holds was sent."""
    if not recovered.startswith(base) or not typed.startswith(recovered[len(base):]):
        fail("run %d: recovered text was never typed: %r" % (run, recovered[-80:]))
    owed = max([length for moment, length in sent if moment < ended - PROMISE - SLACK],
               default=0)
    got = len(recovered) - len(base)
    if got < owed:
        fail("run %d: %d characters typed %.1f s before the end are missing" %
             (run, owed - got, PROMISE + SLACK))
    return ended - max([moment for moment, length in sent if length <= got], default=ended)


def end_program(program, x, how):
    if how == "xserver":
        x.kill()
    else:
        program.send_signal(signal.SIGKILL if how == "kill" else signal.SIGTERM)
    ended = time.monotonic()
    program.wait(timeout=10)
    return ended


def wait_until_no_copies(run):
    """A saved log's copy is removed on the copy's own thread, a moment after the save."""
    end = time.monotonic() + 5
    while copies():
        if time.monotonic() > end:
            fail("run %d: a copy stayed after the log was saved: %s" % (run, copies()))
        time.sleep(0.05)


def file_state(name):
    status = os.stat(name)
    return status.st_ino, status.st_mtime_ns, status.st_size


def save_and_kill_after_rename(x, program, log_file):
    """Ctrl+S, and SIGKILL as soon as the log file was replaced: the instants between the rename
    and the copy's removal. Where strace may trace the program, every removal of a file is held
    back half a second, so the kill always comes before the copy is gone; returns the moment of
    the kill and whether the removal was held back."""
    tracer = None
    if shutil.which("strace"):
        tracer = subprocess.Popen(
            ["strace", "-f", "-p", str(program.pid), "-o", os.devnull,
             "-e", "trace=unlink,unlinkat", "-e", "inject=unlink,unlinkat:delay_enter=500000"],
            stderr=subprocess.PIPE, text=True)
        # "Process N attached with M threads", or why it cannot.
        if "attached" not in tracer.stderr.readline():
            tracer.wait()
            tracer = None
    before = file_state(log_file)
    xdotool(x, "key", "ctrl+s")
    end = time.monotonic() + 10
    while file_state(log_file) == before:
        if time.monotonic() > end:
            fail("Ctrl+S saved nothing")
    program.kill()
    ended = time.monotonic()
    program.wait(timeout=10)
    if tracer:
        tracer.wait(timeout=10)
    return ended, tracer is not None


def expect_no_offer(x, log_file, run):
    """A start after a save that was done offers nothing: the copy left is removed unasked."""
    program = start(x, log_file)
    main_window(x, program)
    end = time.monotonic() + 10
    while copies():
        if find_window(x, "^Obnoviť$", timeout=0, pid=program.pid) is not None:
            program.kill()
            fail("run %d: a copy older than the saved file was offered" % run)
        if time.monotonic() > end:
            program.kill()
            fail("run %d: the copy of a save that was done stayed: %s" % (run, copies()))
        time.sleep(0.05)
    if find_window(x, "^Obnoviť$", timeout=1, pid=program.pid) is not None:
        program.kill()
        fail("run %d: a copy was offered after the save" % run)
    return program


def settle(x, program, log_file):
    """A fresh instance makes the controls of its windows behind after its first paint, and keys
    typed meanwhile wait, older than they look: F6 makes them at once, and a save shows that
    every key before it was taken. Returns the log's text, saved."""
    before = os.stat(log_file).st_mtime_ns
    window = point_at_log(x, program)
    xdotool(x, "click", "1")
    wait_for_focus(x, window, "the main window")
    xdotool(x, "key", "F6", "F6", "ctrl+End")
    xdotool(x, "type", "--delay", "0", "start ")
    xdotool(x, "key", "ctrl+s")
    end = time.monotonic() + 10
    while os.stat(log_file).st_mtime_ns == before:
        if time.monotonic() > end:
            fail("a new instance saved nothing on Ctrl+S")
        time.sleep(0.02)
    return read_log(log_file)


def kill_rounds():
    """One log through RUNS kills: typed into, computed and saved at random and killed at a
    random moment; the instance that takes it back goes on with it in the next round. Most
    rounds last long enough for a copy and save only early enough for a new copy to follow;
    every sixth is short and ends with a save that the kill may cut, and in every sixth the kill
    comes right after a save's rename, before the copy is removed."""
    x = XServer()
    log_file = os.path.join(home, "výsledky.txt")
    write_log(log_file, INITIAL)
    program = start(x, log_file)
    base = settle(x, program, log_file)
    recovered = 0
    lost = 0
    ages = []
    held_back = 0
    for run in range(RUNS):
        if run % 6 == 2:
            typed, sent, saves = type_for(x, RNG.uniform(0.5, 2.5))
            ended, held = save_and_kill_after_rename(x, program, log_file)
            held_back += held
            check_no_sanitizer_report("run %d" % run)
            if read_log(log_file) != base + typed:
                fail("run %d: the save before the kill did not write the log" % run)
            program = expect_no_offer(x, log_file, run)
            ages.append(check(base + typed, typed, sent, ended, run, base))
            base = settle(x, program, log_file)
            continue
        if run % 6 == 5:
            typed, sent, saves = type_for(x, RNG.uniform(0.3, 1.5))
            xdotool(x, "key", "ctrl+s")
            saves.append((time.monotonic(), len(typed)))
            time.sleep(RNG.uniform(0.0, 0.05))
        else:
            typed, sent, saves = type_for(x, RNG.uniform(2.5, 4.5), save_chance=0.05,
                                          last_save_before_end=PROMISE + SLACK)
            # The kill may also come while a copy is being written.
            time.sleep(RNG.uniform(0.0, 0.2))
        if program.poll() is not None:
            check_no_sanitizer_report("run %d" % run)
            fail("run %d: the program ended by itself (%d)" % (run, program.returncode))
        ended = end_program(program, x, "kill")
        check_no_sanitizer_report("run %d" % run)
        saved = read_log(log_file)
        # A save replaces the file whole, by the text the log held when it was asked.
        if saved not in [base + typed[:length] for length in [0] + [n for _, n in saves]]:
            fail("run %d: the file holds no text the log was saved with: %r" %
                 (run, saved[-80:]))
        answered = max([n for moment, n in saves if moment < ended - SLACK], default=0)
        if len(saved) < len(base) + answered:
            fail("run %d: a save asked for %.1f s before the end was not done" % (run, SLACK))
        orphans = copies()
        if len(orphans) > 1:
            fail("run %d: one instance left %d copies: %s" % (run, len(orphans), orphans))
        if orphans:
            program, _ = recover(x, [log_file], log_file)
            text = read_log(log_file)
            wait_until_no_copies(run)
            recovered += 1
        else:
            # Nothing at stake for two seconds: whatever is owed must be in the file.
            program = start(x, log_file)
            text = saved
        ages.append(check(text, typed, sent, ended, run, base))
        lost += len(base) + len(typed) - len(text)
        base = text if orphans else settle(x, program, log_file)
    # The last instance ends normally, so LeakSanitizer looks at it too.
    window = point_at_log(x, program)
    xdotool(x, "click", "1")
    wait_for_focus(x, window, "the main window")
    xdotool(x, "key", "ctrl+q")
    if program.wait(timeout=30) != 0:
        check_no_sanitizer_report("the end")
        fail("Ctrl+Q ended the program with %d" % program.returncode)
    check_no_sanitizer_report("the end")
    if copies():
        fail("a copy stayed after a normal end: %s" % copies())
    x.kill()
    print("%d rounds, %d kills, %d recovered, %d characters lost, oldest loss %.2f s, "
          "%d kills after a save's rename with the copy's removal held back" %
          (RUNS, RUNS, recovered, lost, max(ages, default=0), held_back))


def single_runs(how):
    x = XServer()
    log_file = os.path.join(home, "výsledky.txt")
    ages = []
    for run in range(RUNS):
        write_log(log_file, INITIAL)
        program = start(x, log_file)
        main_window(x, program)
        typed, sent, _ = type_for(x, 2.5)
        if how == "term":
            # Every key the server has sent is in the log when the signal comes.
            time.sleep(0.3)
        ended = end_program(program, x, how)
        if how == "xserver":
            x = XServer()
        if not copies():
            # Nothing was written yet: only what was typed just now may be lost.
            if sent and sent[0][0] < ended - PROMISE - SLACK:
                fail("run %d: no copy, though typing began %.1f s before the end" %
                     (run, ended - sent[0][0]))
            continue
        # The file named on the command line waits for the question and keeps the log taken
        # back, which belongs to it.
        program, saved = recover(x, [log_file], log_file)
        ages.append(check(read_log(saved), typed, sent, ended, run))
        if how == "term" and read_log(saved) != INITIAL + typed:
            fail("run %d: SIGTERM lost what was typed" % run)
        program.send_signal(signal.SIGTERM)
        program.wait(timeout=10)
        if copies():
            fail("run %d: a copy stayed after the log was saved: %s" % (run, copies()))
    x.kill()
    print("%d runs, %d recovered, oldest loss %.2f s" % (RUNS, len(ages), max(ages, default=0)))


def two_instances():
    x = XServer()
    files = [os.path.join(home, "prvý.txt"), os.path.join(home, "druhý.txt")]
    typed = []
    programs = []
    for name in files:
        write_log(name, INITIAL)
        programs.append(start(x, name))
        main_window(x, programs[-1])
        typed.append(type_for(x, 1.0)[0])
        # The next instance opens over this one; wait for this copy first.
        time.sleep(PROMISE + SLACK)
        xdotool(x, "windowunmap", xdotool(x, "search", "--all", "--pid", str(programs[-1].pid),
                                          "--name", "^ Zumetra [0-9]").split()[0])
    if len(copies()) != 2:
        fail("two instances left %d copies" % len(copies()))
    for program in programs:
        program.kill()
        program.wait()
    first, saved_first = recover(x, files)
    # While the first runs with its log, the second start gets the other copy.
    xdotool(x, "windowunmap", xdotool(x, "search", "--all", "--pid", str(first.pid),
                                      "--name", "^ Zumetra [0-9]").split()[0])
    second, saved_second = recover(x, [name for name in files if name != saved_first])
    for saved in (saved_first, saved_second):
        if read_log(saved) != INITIAL + typed[files.index(saved)]:
            fail("%s did not come back whole" % saved)
    for program in (first, second):
        program.send_signal(signal.SIGTERM)
        program.wait(timeout=10)
    if copies():
        fail("copies stayed: %s" % copies())
    x.kill()
    print("both logs came back")


try:
    if MODE == "two":
        two_instances()
    elif MODE == "kill":
        kill_rounds()
    else:
        single_runs(MODE)
    check_no_sanitizer_report(MODE)
finally:
    for server in servers:
        server.kill()
    shutil.rmtree(home, ignore_errors=True)
