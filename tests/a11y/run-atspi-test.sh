#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs the accessibility-bus test against a real zumetra: a private X server, a private D-Bus
# session (the AT-SPI bus is started by D-Bus activation inside it) and the program with its
# accessibility bridge forced on. Exit 77 means the tools are missing and the test is skipped.
set -u

readonly skip=77
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly here
readonly python=/usr/bin/python3
readonly test_script="$here/atspi_length_window.py"

# Inside the D-Bus session: start the program, run the test, stop the program however it ends.
if [ "${1:-}" = "--inside-session" ]; then
    binary=$2
    export DISPLAY=$ZUMETRA_A11Y_DISPLAY
    app_pid=
    cleanup_app() {
        if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
            kill "$app_pid" 2>/dev/null
            for _ in $(seq 50); do
                kill -0 "$app_pid" 2>/dev/null || break
                sleep 0.1
            done
            kill -KILL "$app_pid" 2>/dev/null
        fi
        wait 2>/dev/null
    }
    trap cleanup_app EXIT
    trap 'exit 130' INT TERM
    # A program given AT_SPI_BUS_ADDRESS never joins the bus; it must ask the session bus.
    env -u AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
        "$binary" >"$ZUMETRA_A11Y_WORK/zumetra.log" 2>&1 &
    app_pid=$!
    env -u AT_SPI_BUS_ADDRESS timeout 120 "$python" "$test_script" --pid "$app_pid"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "--- zumetra output ---" >&2
        cat "$ZUMETRA_A11Y_WORK/zumetra.log" >&2
        [ "$status" -eq 124 ] && echo "FAIL: the test did not finish within 120 s" >&2
    fi
    exit "$status"
fi

if [ $# -ne 1 ]; then
    echo "usage: $0 ZUMETRA_BINARY" >&2
    exit 2
fi
binary=$1
if [ ! -x "$binary" ]; then
    echo "FAIL: $binary is not an executable" >&2
    exit 1
fi

for tool in Xvfb dbus-run-session timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed" >&2
        exit "$skip"
    fi
done
if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "SKIP: at-spi2-core is not installed" >&2
    exit "$skip"
fi
if ! "$python" -c 'import pyatspi' >/dev/null 2>&1; then
    echo "SKIP: $python cannot import pyatspi (python3-pyatspi)" >&2
    exit "$skip"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zumetra-a11y.XXXXXX") || exit 1
chmod 700 "$work"
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Other test runs may hold displays too: try numbers until one server comes up and stays up.
display=
start=$((100 + $$ % 400))
for offset in $(seq 0 39); do
    number=$((start + offset))
    [ -e "/tmp/.X${number}-lock" ] && continue
    [ -e "/tmp/.X11-unix/X${number}" ] && continue
    # -noreset: a program connecting while the server resets after its last client dies.
    Xvfb ":$number" -noreset -nolisten tcp -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -S "/tmp/.X11-unix/X${number}" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -S "/tmp/.X11-unix/X${number}" ]; then
        display=":$number"
        break
    fi
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
if [ -z "$display" ]; then
    echo "FAIL: could not start Xvfb on any display from :$start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi

# The bus daemons get no DISPLAY: they need none, and so none is left holding the X server
# when it is stopped.
export ZUMETRA_A11Y_DISPLAY=$display
export XDG_RUNTIME_DIR=$work
export XDG_STATE_HOME=$work/state
export ZUMETRA_A11Y_WORK=$work
unset DISPLAY AT_SPI_BUS_ADDRESS
dbus-run-session -- "$here/run-atspi-test.sh" --inside-session "$binary"
