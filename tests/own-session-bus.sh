# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that start the real program as a desktop session does, with a D-Bus
# session bus: own_session_bus_start starts a bus of the test's own and exports its address;
# own_session_bus_stop ends it. Without one, libdbus would launch a bus of its own from the
# program when dbus-launch is installed, and that bus would outlive the test. Expects $work.

source "$(dirname "${BASH_SOURCE[0]}")/await-address.sh"

own_session_bus_start() {
    exec 4>"$work/session-bus"
    dbus-daemon --session --nofork --nopidfile --print-address=4 >"$work/session-bus.log" 2>&1 &
    session_bus=$!
    exec 4>&-
    await_address "$work/session-bus" "$session_bus" ||
        { echo "the D-Bus session bus did not start"; cat "$work/session-bus.log"; exit 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus")
    export DBUS_SESSION_BUS_ADDRESS
}

own_session_bus_stop() {
    if [ -n "${session_bus:-}" ]; then
        kill "$session_bus" 2>/dev/null || true
        wait "$session_bus" 2>/dev/null || true
        session_bus=""
    fi
}
