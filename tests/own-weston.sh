# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that run on Wayland, after own-x-server.sh: starts weston, a real
# compositor, on its X11 backend inside the test's own X server, and exports WAYLAND_DISPLAY and
# QT_QPA_PLATFORM=wayland once its socket is there. On the X11 backend weston's seat has a
# keyboard and a pointer, as on a desktop; its headless backend has no seat at all, which no
# learner's session lacks. The compositor is stopped before the X server on exit.

own_weston_stop() {
    if [ -n "${app:-}" ]; then
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
        app=""
    fi
    if [ -n "${weston:-}" ]; then
        kill "$weston" 2>/dev/null || true
        wait "$weston" 2>/dev/null || true
    fi
    own_x_server_stop
}

own_weston_start() {
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    local socket=tibranok-test
    weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --no-config \
        --idle-time=0 --socket="$socket" --log="$work/weston.log" >/dev/null 2>&1 &
    weston=$!
    trap own_weston_stop EXIT
    local _
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && grep -q 'launching.*weston-desktop-shell' \
            "$work/weston.log" 2>/dev/null && break
        kill -0 "$weston" 2>/dev/null || break
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "weston did not start"; cat "$work/weston.log"; exit 1; }
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
    # The X window that shows weston's output: keys sent to it reach the focused Wayland client.
    weston_window=""
    for _ in $(seq 50); do
        weston_window=$(xwininfo -root -children 2>/dev/null |
            awk '/"Weston Compositor/ { print $1; exit }')
        [ -n "$weston_window" ] && break
        sleep 0.1
    done
}
