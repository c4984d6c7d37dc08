#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""zumetra.exe from the zip under wine, on a private X server with a window manager, driven by
keys only: it opens a windows-1250 log with CR LF line ends and Slovak letters named on its
command line, appends a computed line, and Ctrl+S writes exactly the old bytes and the new line,
without a question. Killed 3 s after a second line, the next start offers the log back
("Obnoviť", Ano) and Ctrl+S saves it into the same file. Both starts come after wine's server
has ended, so both get the same process number, as a restart on Windows may. Then the main window, the About box and
the save question are photographed at 100 % and at 200 % (the display's DPI doubled).

Usage: gui_smoke.py ZIP WINE_RUN SHOTS_DIR"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

ZIP, WINE_RUN, SHOTS = sys.argv[1], sys.argv[2], sys.argv[3]
INITIAL = "prvý riadok\nŽltý kôň úpel ďábelské ódy: ťava, ľan, ňu, ŕ, ĺ, ô, ä\n"
# What computing 1 in the length window, as it starts, appends to the log.
COMPUTED = "1  milimeter = 0.03937 palec\n"
# The recovery copies in a prefix.
COPIES = os.path.join("%s", "drive_c", "users", "*", "AppData", "Local", "Zumetra", "*.recovery")

for tool in ("xdotool", "Xvfb", "openbox", "import"):
    if not shutil.which(tool):
        print(tool, "missing")
        sys.exit(77)

home = tempfile.mkdtemp(prefix="zumetra-wine-")
servers = []
programs = []


def fail(message):
    print("FAIL:", message)
    # What the screen showed then, beside the screenshots.
    if servers:
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, "failure.png")],
                       env=dict(os.environ, DISPLAY=x.display))
    sys.exit(1)


class XServer:
    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-noreset", "-screen", "0", "1600x1200x24"],
            pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.display = ":" + pipe.readline().strip()
        servers.append(self.process)
        self.manager = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=self.display),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        servers.append(self.manager)
        # The manager is up once it answers for the desktop.
        end = time.monotonic() + 10
        while self.xdotool("get_desktop", check=False) == "":
            if time.monotonic() > end:
                fail("openbox did not start")
            time.sleep(0.1)

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.display),
                                capture_output=True, text=True)
        if check and result.returncode != 0:
            fail("xdotool %s: %s" % (" ".join(args), result.stderr))
        return result.stdout.strip()

    def window(self, name, pid, timeout=30.0):
        """The visible window of the program so named, or None."""
        end = time.monotonic() + timeout
        while True:
            found = self.xdotool("search", "--all", "--onlyvisible", "--pid", str(pid),
                                 "--name", name, check=False).split()
            if found:
                return found[0]
            if time.monotonic() > end:
                return None
            time.sleep(0.1)

    def active(self, window, what):
        """Waits until the window has the keyboard: the window manager gives it a moment after
        the window is mapped."""
        end = time.monotonic() + 10
        while self.xdotool("getactivewindow", check=False) != window:
            if time.monotonic() > end:
                fail("%s never got the keyboard" % what)
            time.sleep(0.05)

    def gone(self, window, pid, what):
        end = time.monotonic() + 10
        while window in self.xdotool("search", "--all", "--onlyvisible", "--pid", str(pid),
                                     "--name", ".", check=False).split():
            if time.monotonic() > end:
                fail("%s stayed" % what)
            time.sleep(0.05)

    def keys(self, *keys):
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
            time.sleep(0.15)

    def shoot(self, window, path):
        subprocess.run(["import", "-frame", "-window", window, path], check=True,
                       env=dict(os.environ, DISPLAY=self.display))


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def unpack():
    with zipfile.ZipFile(ZIP) as archive:
        archive.extractall(os.path.join(home, "zip"))
    for root, _, files in os.walk(os.path.join(home, "zip")):
        if "zumetra.exe" in files:
            return os.path.join(root, "zumetra.exe")
    fail("no zumetra.exe in " + ZIP)


def wine(prefix, x, *args):
    environment = dict(os.environ, DISPLAY=x.display, LC_ALL="C.UTF-8")
    return subprocess.Popen([WINE_RUN, prefix, "", *args], env=environment,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start(prefix, x, program, *arguments):
    process = wine(prefix, x, program, *arguments)
    programs.append(process)
    return process


def main_window(x, process):
    window = x.window("^ Zumetra [0-9]", process.pid)
    if window is None:
        fail("no main window")
    x.active(window, "the main window")
    return window


def started(x, process):
    """The main window, with the keyboard in the log. The start leaves it in the log or in the
    front converter window, as the window manager's activation falls; the "Okno" menu's "Dĺžka"
    puts it into the length window, and Shift+F6 from there into the log."""
    window = main_window(x, process)
    x.keys("alt+o", "d", "shift+F6")
    return window


def write_log(path, text):
    with open(path, "wb") as file:
        file.write(text.replace("\n", "\r\n").encode("cp1250"))


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def expected_bytes(text):
    return text.replace("\n", "\r\n").encode("cp1250")


def compute(x, first=True):
    """From the log to the length window, computes there and back to the log's end. The first
    time the focus comes to the from group and goes on to type 1 into the input; later it comes
    back to "Vypočítať"."""
    x.keys("F6")
    if first:
        x.keys("Tab", "Tab")
        x.xdotool("type", "--delay", "50", "1")
        x.keys("Tab")
    x.keys("space", "F6", "ctrl+End")


def save_and_wait(x, process, path, before):
    x.keys("ctrl+s")
    end = time.monotonic() + 10
    while read_bytes(path) == before:
        if x.window("^Uložiť$", process.pid, timeout=0) is not None:
            fail("Ctrl+S asked a question")
        if time.monotonic() > end:
            fail("Ctrl+S wrote nothing")
        time.sleep(0.05)
    # A question after the write would be wrong as well.
    if x.window("^Uložiť$", process.pid, timeout=1) is not None:
        fail("Ctrl+S asked a question")
    return read_bytes(path)


def stop(process):
    process.kill()
    process.wait(timeout=10)


def smoke(x, program, prefix):
    log = os.path.join(home, "výsledky.txt")
    write_log(log, INITIAL)
    initial = read_bytes(log)

    # The prefix is made, and its server ended, before the first start.
    wine(prefix, x, "cmd", "/c", "exit").wait(timeout=120)
    end_wine(prefix)
    process = start(prefix, x, program, windows_path(log))
    started(x, process)
    compute(x)
    saved = save_and_wait(x, process, log, initial)
    if saved != initial + expected_bytes(COMPUTED):
        fail("the first save wrote %r" % saved)
    print("opened, computed and saved: %d bytes, the old ones and the new line" % len(saved))

    compute(x, first=False)
    time.sleep(3)
    print("killed with its copy", [os.path.basename(copy) for copy in glob.glob(COPIES % prefix)])
    stop(process)
    end_wine(prefix)

    process = start(prefix, x, program, windows_path(log))
    question = x.window("^Obnoviť$", process.pid)
    if question is None:
        fail("no recovery question after the kill")
    x.active(question, "the recovery question")
    x.keys("Return")
    x.gone(question, process.pid, "the recovery question")
    main_window(x, process)
    recovered = save_and_wait(x, process, log, saved)
    if recovered != expected_bytes(INITIAL + COMPUTED + COMPUTED):
        fail("the recovered log saved as %r" % recovered)
    end = time.monotonic() + 5
    while glob.glob(COPIES % prefix):
        if time.monotonic() > end:
            fail("the copy stayed after the save: %s" % glob.glob(COPIES % prefix))
        time.sleep(0.1)
    print("killed, offered back (Ano) and saved into the same file")
    stop(process)


def end_wine(prefix):
    """Ends every program of the prefix, wine's own desktop process too, which would keep the
    display's settings of its start."""
    subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=prefix))
    subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=prefix))


# Windows' "High Contrast Black" scheme as the registry holds it; Qt's palette follows the
# system's colours.
HIGH_CONTRAST = {
    "Window": "0 0 0", "WindowText": "255 255 255", "ButtonFace": "0 0 0",
    "ButtonText": "255 255 255", "ButtonShadow": "128 128 128", "ButtonHilight": "255 255 255",
    "ButtonLight": "255 255 255", "ButtonDkShadow": "255 255 255", "Hilight": "26 235 255",
    "HilightText": "0 0 0", "GrayText": "63 242 63", "HotTrackingColor": "255 255 0",
    "ActiveTitle": "26 235 255", "TitleText": "0 0 0", "InactiveTitle": "0 0 0",
    "InactiveTitleText": "255 255 255", "ActiveBorder": "255 255 255",
    "InactiveBorder": "255 255 255", "WindowFrame": "255 255 255", "InfoWindow": "0 0 0",
    "InfoText": "255 255 255", "Menu": "0 0 0", "MenuText": "255 255 255", "MenuBar": "0 0 0",
    "MenuHilight": "26 235 255", "AppWorkspace": "0 0 0", "Background": "0 0 0",
    "Scrollbar": "0 0 0",
}


def set_registry(prefix, x, key, name, kind, value):
    wine(prefix, x, "reg", "add", key, "/v", name, "/t", kind, "/d", value,
         "/f").wait(timeout=60)


def screenshots(x, program, prefix, scale, colours=None):
    end_wine(prefix)
    # Windows' own setting for the display's scale, which Qt follows.
    set_registry(prefix, x, r"HKCU\Control Panel\Desktop", "LogPixels", "REG_DWORD",
                 str(96 * scale))
    for name, value in (colours or {}).items():
        set_registry(prefix, x, r"HKCU\Control Panel\Colors", name, "REG_SZ", value)
    end_wine(prefix)
    suffix = "" if scale == 1 else "-%dx" % scale
    if colours:
        suffix += "-high-contrast"
    process = start(prefix, x, program)
    window = started(x, process)
    compute(x)
    time.sleep(0.5)
    x.shoot(window, os.path.join(SHOTS, "main%s.png" % suffix))
    # Pomoc > O programe ...
    x.keys("alt+p", "o")
    about = x.window("^ O programe", process.pid, timeout=10)
    if about is None:
        fail("no About box")
    x.active(about, "the About box")
    time.sleep(0.5)
    x.shoot(about, os.path.join(SHOTS, "about%s.png" % suffix))
    x.keys("Escape")
    x.gone(about, process.pid, "the About box")
    x.active(window, "the main window")
    # Closing with an unsaved line asks whether to save it.
    x.keys("alt+F4")
    question = x.window("^Uložiť$", process.pid, timeout=10)
    if question is None:
        fail("closing asked nothing")
    x.active(question, "the save question")
    time.sleep(0.5)
    x.shoot(question, os.path.join(SHOTS, "save-question%s.png" % suffix))
    # "Nie" ends it without its copy, which the next start would offer.
    x.keys("alt+n")
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        fail('"Nie" did not end the program')


try:
    os.makedirs(SHOTS, exist_ok=True)
    program = unpack()
    x = XServer()
    prefix = os.path.join(home, "prefix")
    smoke(x, program, prefix)
    for scale in (1, 2):
        screenshots(x, program, prefix, scale)
    screenshots(x, program, prefix, 1, HIGH_CONTRAST)
    print("screenshots in", SHOTS)
finally:
    for process in programs + servers:
        if process.poll() is None:
            process.kill()
            process.wait()
    # A wine server that outlived its programs would write the registry back after the removal.
    end_wine(os.path.join(home, "prefix"))
    shutil.rmtree(home, ignore_errors=True)
