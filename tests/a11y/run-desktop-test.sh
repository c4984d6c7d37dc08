#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs an accessibility test against a real zumetra: a private X server, a private D-Bus
# session (the AT-SPI bus is started by D-Bus activation inside it) and the program with its
# accessibility bridge forced on. With --screen-reader a window manager and Orca run too, and
# the test reads what Orca says from Orca's debug log. Exit 77 means the tools are missing and
# the test is skipped.
#   run-desktop-test.sh [--screen-reader] ZUMETRA_BINARY TEST_SCRIPT
set -u

readonly skip=77
readonly python=/usr/bin/python3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly here

# Inside the D-Bus session: start the desktop's parts and the program, run the test, stop
# everything however it ends.
if [ "${1:-}" = "--inside-session" ]; then
    screen_reader=$2
    binary=$3
    test_script=$4
    work=$ZUMETRA_A11Y_WORK
    export DISPLAY=$ZUMETRA_A11Y_DISPLAY
    pids=()
    cleanup_session() {
        for pid in "${pids[@]}"; do
            kill "$pid" 2>/dev/null
        done
        for pid in "${pids[@]}"; do
            for _ in $(seq 50); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            kill -KILL "$pid" 2>/dev/null
        done
        wait 2>/dev/null
    }
    trap cleanup_session EXIT
    trap 'exit 130' INT TERM
    test_args=()
    if [ "$screen_reader" = yes ]; then
        # Orca presents only the active window, and only a window manager makes one active.
        openbox >"$work/openbox.log" 2>&1 &
        pids+=($!)
        disown
        /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
        pids+=($!)
        disown
        gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true 2>/dev/null
        mkdir -p "$work/orca-settings"
        speech_log=$work/orca-debug.log
        # Orca's own replace option kills every process of this user named orca, and a plain "orca"
        # refuses to start beside one: other tests on the machine may run their own. A copy
        # that calls itself by a name of this run alone starts beside them and harms none.
        orca_name=orca-$$
        sed -e "s/setProcessName('orca')/setProcessName('$orca_name')/" \
            -e "s/-x orca'/-x $orca_name'/" "$(command -v orca)" >"$work/$orca_name"
        if [ "$(grep -c -e "'$orca_name'" -e "-x $orca_name'" "$work/$orca_name")" -ne 2 ]; then
            echo "FAIL: this orca names itself differently; cannot run it beside others" >&2
            exit 1
        fi
        ZUMETRA_ORCA_DEBUG_FILE=$speech_log PYTHONPATH=$here/orca-site \
            "$python" "$work/$orca_name" --user-prefs "$work/orca-settings" \
            --debug-file="$speech_log" >"$work/orca.log" 2>&1 &
        pids+=($!)
        # Killed at the end if it does not stop in time; no job report for that.
        disown
        for _ in $(seq 300); do
            grep -q "Startup complete" "$speech_log" 2>/dev/null && break
            sleep 0.1
        done
        if ! grep -q "Startup complete" "$speech_log" 2>/dev/null; then
            echo "FAIL: Orca did not start within 30 s" >&2
            cat "$work/orca.log" >&2
            exit 1
        fi
        test_args+=(--speech-log "$speech_log")
    fi
    # A program given AT_SPI_BUS_ADDRESS never joins the bus; it must ask the session bus.
    env -u AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
        "$binary" >"$work/zumetra.log" 2>&1 &
    app_pid=$!
    pids=("$app_pid" "${pids[@]}")
    env -u AT_SPI_BUS_ADDRESS timeout 150 "$python" "$test_script" --pid "$app_pid" "${test_args[@]}"
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "--- zumetra output ---" >&2
        cat "$work/zumetra.log" >&2
        [ "$status" -eq 124 ] && echo "FAIL: the test did not finish within 150 s" >&2
    fi
    exit "$status"
fi

screen_reader=no
if [ "${1:-}" = "--screen-reader" ]; then
    screen_reader=yes
    shift
fi
if [ $# -ne 2 ]; then
    echo "usage: $0 [--screen-reader] ZUMETRA_BINARY TEST_SCRIPT" >&2
    exit 2
fi
binary=$1
test_script=$2
if [ ! -x "$binary" ]; then
    echo "FAIL: $binary is not an executable" >&2
    exit 1
fi

tools=(Xvfb dbus-run-session timeout)
[ "$screen_reader" = yes ] && tools+=(orca openbox xdotool)
for tool in "${tools[@]}"; do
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
    [ -n "${ZUMETRA_A11Y_KEEP:-}" ] || rm -rf "$work"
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
# when it is stopped. Orca and the window manager get it inside the session. HOME is a
# folder of the run so that the user's settings are neither read nor written; it must not be
# the runtime folder, where speech-dispatcher then fails to start and Orca waits for it.
export ZUMETRA_A11Y_DISPLAY=$display
export XDG_RUNTIME_DIR=$work
export XDG_STATE_HOME=$work/state
export ZUMETRA_A11Y_WORK=$work
export HOME=$work/home
mkdir -p "$HOME"
unset DISPLAY AT_SPI_BUS_ADDRESS
dbus-run-session -- "$0" --inside-session "$screen_reader" "$binary" "$test_script"
