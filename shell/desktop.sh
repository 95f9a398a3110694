# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop a check drives the real program on: the servers it may need (an X server, weston,
# a D-Bus session bus), the program started and awaited, the design's click places (the table
# tests/harness/places, checked against the window by tst_window) and the short session that
# the strace check and the Windows installers' check play. Sourced by the checks under tests/
# that start the program, by the Windows checks under packaging/windows/ and by the benchmark
# scripts; each helper that starts something pushes how to stop it onto the clean-up stack of
# shell/script.sh, and writes its logs to $work (begin_script).
[ -z "${TIBRANOK_SHELL_DESKTOP:-}" ] || return 0
TIBRANOK_SHELL_DESKTOP=1
source "$(dirname "${BASH_SOURCE[0]}")/script.sh"
places_table=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/harness/places

# ---- Servers of the test's own

# start_x_server [SIZE]: an X server on the first free display, its screen SIZE (1024x768 unless
# given); DISPLAY is exported once it answers.
start_x_server() {
    need_tools Xvfb:xvfb xwininfo:x11-utils || return
    exec 3>"$work/display"
    # -noreset: the server would otherwise reset each time its last client leaves, and a client
    # that connects during the reset is turned away. xdotool comes and goes while the program
    # is still starting.
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    exec 3>&-
    # Waited for, so that a server still shutting down never meets the next test's.
    on_exit stop_process "$xvfb"
    wait_for --while "$xvfb" 100 test -s "$work/display" ||
        { echo "the X server did not start"; cat "$work/xvfb.log"; return 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    wait_for 100 x_server_answers ||
        { echo "the X server on $DISPLAY does not answer"; cat "$work/xvfb.log"; return 1; }
}
x_server_answers() {
    xwininfo -root >/dev/null 2>&1
}

# weston, a real Wayland compositor, on its X11 backend inside the test's X server; exports
# WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland once its shell runs, and leaves in $weston_window
# the X window that shows its output (keys sent there reach the focused Wayland client). On the
# X11 backend weston's seat has a keyboard and a pointer, as on a desktop; its headless backend
# has no seat at all, which no learner's session lacks.
start_weston() {
    need_tools weston:weston || return
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    weston_socket=tibranok-test
    weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --no-config \
        --idle-time=0 --socket="$weston_socket" --log="$work/weston.log" >/dev/null 2>&1 &
    weston=$!
    on_exit stop_process "$weston"
    wait_for --while "$weston" 100 weston_ready ||
        { echo "weston did not start"; cat "$work/weston.log"; return 1; }
    export WAYLAND_DISPLAY=$weston_socket QT_QPA_PLATFORM=wayland
    weston_window=""
    wait_for 50 find_weston_window || true
}
weston_ready() {
    [ -S "$XDG_RUNTIME_DIR/$weston_socket" ] &&
        grep -q 'launching.*weston-desktop-shell' "$work/weston.log" 2>/dev/null
}
find_weston_window() {
    weston_window=$(xwininfo -root -children 2>/dev/null | awk '/"Weston Compositor/ { print $1; exit }')
    [ -n "$weston_window" ]
}

# A D-Bus session bus of the test's own, its address exported. Without one, libdbus would
# launch a bus of its own from the program when dbus-launch is installed, and that bus would
# outlive the test.
start_session_bus() {
    need_tools dbus-daemon:dbus-daemon || return
    exec 4>"$work/session-bus"
    dbus-daemon --session --nofork --nopidfile --print-address=4 >"$work/session-bus.log" 2>&1 &
    session_bus=$!
    exec 4>&-
    on_exit stop_process "$session_bus"
    wait_for --while "$session_bus" 100 test -s "$work/session-bus" ||
        { echo "the D-Bus session bus did not start"; cat "$work/session-bus.log"; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# ---- The program

# start_program [--errors FILE] LOG COMMAND [ARGUMENT...]: starts the program in the
# background, with no input and its output in LOG (its standard error in FILE, if given), as
# $app; it is stopped when the test ends, if it still runs then.
start_program() {
    local errors=""
    if [ "$1" = --errors ]; then
        errors=$2
        shift 2
    fi
    local log=$1
    shift
    if [ -n "$errors" ]; then
        "$@" </dev/null >"$log" 2>"$errors" &
    else
        "$@" </dev/null >"$log" 2>&1 &
    fi
    app=$!
    on_exit stop_program
}
# The program, if it still runs when the script ends.
stop_program() {
    stop_process "${app:-}"
}

# await_window LOG [TENTHS]: waits for the program ($app) to map its window titled TIBRANOK, for
# ten seconds or TENTHS tenths, and leaves its id in $window; fails the test, showing LOG, if
# none appears or the program ends first.
await_window() {
    local log=$1 tenths=${2:-100}
    need_tools xdotool:xdotool || return
    window=""
    wait_for --while "$app" "$tenths" find_window && return 0
    echo "no mapped window titled TIBRANOK"
    cat "$log"
    return 1
}
find_window() {
    window=$(xdotool search --onlyvisible --name '^TIBRANOK$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ]
}

# await_program_exit LOG: after "Quitter", waits up to ten seconds for the program ($app) to
# end and prints its exit code; fails the test, showing LOG, if it still runs or ended with
# another code than 0.
await_program_exit() {
    local log=$1 status=0
    wait_for 100 ended "$app" || { echo "the program is still running after Quitter"; return 1; }
    wait "$app" || status=$?
    app=""
    echo "exit code $status"
    [ "$status" -eq 0 ] || { cat "$log"; return 1; }
}

# ---- Clicks

# place NAME: where the control NAME is clicked, as "LEFT TOP" in the window's client area.
place() {
    awk -v name="$1" '$1 == name { print $2, $3; found = 1; exit } END { exit !found }' \
        "$places_table" || { echo "no place for $1 in $places_table" >&2; return 1; }
}

# click_on NAME: a click on the control NAME of the program's window ($window), drawn at the
# whole factor $click_scale (1 unless set).
click_on() {
    local at left top scale=${click_scale:-1}
    at=$(place "$1") || return
    read -r left top <<<"$at"
    xdotool mousemove --window "$window" $((left * scale)) $((top * scale)) click 1
}

# play_short_session [AT_BOX]: a short session in the program's window ($window): "Nouveau
# calcul", an answer typed and "Valider" (a verdict box), then a division by zero (the error
# box), each box closed with Return once it is open, and the session going on once it has
# closed (on a busy machine a box can take longer than any pause to come). AT_BOX, a command, is
# run with "verdict" and with "error" while each box is open, and with "after" once both are
# closed. $session_pause is the pause after each action, 0.3 s unless set.
play_short_session() {
    local at_box=${1:-:}
    session_click Button1
    session_click Edit1
    xdotool type 1
    session_click Edit2
    xdotool type 2
    session_click valid
    await_box open "the verdict" || return
    "$at_box" verdict
    session_key Return
    await_box closed "the verdict" || return
    session_click Edit12
    xdotool type 5
    session_click Edit13
    xdotool type 0
    session_click Button4
    await_box open "the error" || return
    "$at_box" error
    session_key Return
    await_box closed "the error" || return
    "$at_box" after
}
# await_box open|closed WHAT: waits up to ten seconds for a box of the program's (a window of its
# own besides $window, its caption the program's name: xdotool matches names whatever their
# case) to be shown, or to be gone.
await_box() {
    local state=$1 what=$2
    wait_for 100 box_is "$state" && return 0
    echo "the box of $what is not $state"
    return 1
}
box_is() {
    local shown
    shown=$(xdotool search --onlyvisible --name '^tibranok$' 2>/dev/null | grep -vx "$window" |
        head -n 1 || true)
    if [ "$1" = open ]; then [ -n "$shown" ]; else [ -z "$shown" ]; fi
}
session_click() {
    click_on "$1"
    sleep "${session_pause:-0.3}"
}
session_key() {
    xdotool key "$1"
    sleep "${session_pause:-0.3}"
}
