# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that start a server of the test's own: await_address FILE PID waits up
# to ten seconds for the server (PID) to write where it can be reached into FILE, and fails as
# soon as the server has ended.
await_address() {
    local _
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        kill -0 "$2" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$1" ]
}
