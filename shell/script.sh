# SPDX-License-Identifier: GPL-3.0-or-later
# What every script of the project stands on: one stack of clean-ups run when the script ends,
# a work folder, ending and awaiting processes, one bounded wait, the tools a step needs and
# the one check for root. Sourced by the other files of shell/ and by every script under
# scripts/, tests/ and packaging/ that starts something or works in a folder of its own.
# Sourcing it defines functions only: a script asks for its clean-ups and work folder with
# begin_script.
[ -z "${TIBRANOK_SHELL_SCRIPT:-}" ] || return 0
TIBRANOK_SHELL_SCRIPT=1

# ---- Clean-up

# begin_script: the clean-up stack, run when the script ends, and a work folder of the script's
# own in $work, removed then.
begin_script() {
    cleanups=()
    trap run_cleanups EXIT
    # Stopped by a signal, bash would end without its EXIT trap, and leave mounts and servers
    # behind: it exits instead, through the trap.
    trap 'exit 130' INT
    trap 'exit 143' TERM
    work=$(mktemp -d)
    on_exit remove_work_folder
}
remove_work_folder() {
    rm -rf --one-file-system "$work"
}

# on_exit COMMAND [ARGUMENT...]: COMMAND is run when the script ends, before every clean-up
# pushed earlier, with the arguments as they are now. A clean-up that needs a value as it is at
# the end is a function that reads it then.
on_exit() {
    local IFS=$'\x1f'
    cleanups+=("$*")
}
run_cleanups() {
    local i command IFS=$'\x1f'
    for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do
        read -r -a command <<<"${cleanups[i]}"
        "${command[@]}" || true
    done
    cleanups=()
}

# ---- Processes

# stop_process PID: ends the process and waits until it is gone; nothing for an empty PID.
stop_process() {
    [ -n "${1:-}" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# ended PID: whether the process has ended.
ended() {
    ! kill -0 "$1" 2>/dev/null
}

# wait_for [--while PID] TENTHS COMMAND [ARGUMENT...]: runs COMMAND every tenth of a second until
# it succeeds, for TENTHS tenths at the most, and with --while only as long as PID runs.
# Succeeds if COMMAND did.
wait_for() {
    local pid=""
    if [ "$1" = --while ]; then
        pid=$2
        shift 2
    fi
    local tenths=$1 _
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        if [ -n "$pid" ] && ended "$pid"; then
            break
        fi
        sleep 0.1
    done
    "$@" # a last look: what was waited for may have come as the time ran out
}

# ---- What a step needs

# need_tools TOOL:PACKAGE...: fails, naming the Debian package to install, when a tool the step
# drives is missing. scripts/test installs them all.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null ||
            { echo "missing ${tool%%:*}: install the Debian package ${tool#*:}"; return 1; }
    done
}

# require_root: fails, saying why, unless the script runs as root (a chroot, a mount).
require_root() {
    [ "$(id -u)" -eq 0 ] || { echo "a chroot needs root: run this as root" >&2; return 1; }
}
