# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that drive the real window: starts an X server of the test's own on the
# first free display, exports DISPLAY once the server answers, and on exit stops the program
# (if $app is set) and the server, and waits for both to be gone, so that a server still
# shutting down never meets the next test's. Expects $work, a folder the caller owns.

source "$(dirname "${BASH_SOURCE[0]}")/await-address.sh"

own_x_server_stop() {
    if [ -n "${app:-}" ]; then
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
    fi
    if [ -n "${xvfb:-}" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}

# Waits for the program ($app) to map its window titled TIBRANOK, for up to $2 tenths of a
# second (ten seconds if not given), and leaves its id in $window; fails the test, showing the
# program's log ($1), if none appears or the program ends first.
await_window() {
    local log=$1 tenths=${2:-100} _
    window=""
    for _ in $(seq "$tenths"); do
        window=$(xdotool search --onlyvisible --name '^TIBRANOK$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && return 0
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    echo "no mapped window titled TIBRANOK"
    cat "$log"
    exit 1
}

# After "Quitter": waits up to ten seconds for the program ($app) to end, prints its exit code,
# and fails the test, showing the program's log ($1), if it is still running or ended with
# another code than 0.
await_program_exit() {
    local log=$1 status=0 _
    for _ in $(seq 100); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$app" 2>/dev/null; then
        echo "the program is still running after Quitter"
        exit 1
    fi
    wait "$app" || status=$?
    app=""
    echo "exit code $status"
    [ "$status" -eq 0 ] || { cat "$log"; exit 1; }
}

own_x_server_start() {
    exec 3>"$work/display"
    # -noreset: the server would otherwise reset each time its last client leaves, and a client
    # that connects during the reset is turned away. xdotool comes and goes while the program
    # is still starting.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    exec 3>&-
    trap own_x_server_stop EXIT
    await_address "$work/display" "$xvfb" ||
        { echo "the X server did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    local _
    for _ in $(seq 100); do
        xwininfo -root >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "the X server on $DISPLAY does not answer"
    cat "$work/xvfb.log"
    exit 1
}
