# SPDX-License-Identifier: GPL-3.0-or-later
# Orca, the screen reader, in a session of the check's own, and what it says: an X server, a
# private D-Bus session with its accessibility bus, a window manager, a French home, and Orca
# speaking French through speech-dispatcher and espeak-ng into a silent sound device, each of
# its utterances read from its debug log. Sourced by the checks that drive a program as a blind
# learner does (tests/orca-session: the desktop's program; tests/orca-page: the site in a
# browser); once start_orca has returned, a check presses keys and says what it must hear.
[ -z "${TIBRANOK_SHELL_ORCA:-}" ] || return 0
TIBRANOK_SHELL_ORCA=1
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

# Orca will not start beside another Orca of the same user anywhere on the machine (it looks
# with pgrep, which sees into other roots too): the session of a suite run beside this one, in
# this root or another, is waited for (it takes about a minute).
no_other_orca() {
    ! pgrep -u "$(id -u)" -x orca >/dev/null
}

# start_orca [SCREEN]: the session (its X server's screen SCREEN, 1024x768 unless given), and Orca
# in it, once it has said it is on: its pid in $orca, its debug log in $log.
start_orca() {
    need_tools xdotool:xdotool orca:orca speech-dispatcher:speech-dispatcher \
        gsettings:libglib2.0-bin openbox:openbox pgrep:procps \
        /usr/libexec/at-spi-bus-launcher:at-spi2-core \
        /usr/lib/speech-dispatcher-modules/sd_espeak-ng:speech-dispatcher-espeak-ng || return
    locale -a 2>/dev/null | grep -qix 'fr_FR.utf-\?8' ||
        { echo "the fr_FR.UTF-8 locale is not generated (Debian package locales)"; return 1; }
    wait_for 3000 no_other_orca ||
        { echo "another Orca runs on this machine:"; pgrep -a -u "$(id -u)" -x orca; return 1; }

    log=$work/orca.log
    start_x_server "$@" || return
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY SESSION_MANAGER

    # A home of the check's own, in French.
    export HOME=$work/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    export XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$work/run
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 LANGUAGE=fr

    # speech-dispatcher's default output (PulseAudio, absent here) makes Orca hang on its second
    # utterance; ALSA's null device takes the sound and drops it.
    cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/"
    printf '%s\n' 'AudioOutputMethod "alsa"' 'AudioALSADevice "null"' 'DefaultModule espeak-ng' \
        'DefaultLanguage "fr"' >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

    # A session bus with its accessibility bus, and a window manager to give the window the focus.
    start_session_bus || return
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
    at_spi=$!
    on_exit stop_process "$at_spi"
    gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled true
    openbox >"$work/openbox.log" 2>&1 &
    openbox=$!
    on_exit stop_process "$openbox"

    # Orca writes what it says to its debug log; its customizations make that log line-buffered,
    # so that each utterance can be read as soon as it is spoken.
    mkdir -p "$work/orca"
    cat >"$work/orca/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF
    # speech-dispatcher and its speech modules, which Orca starts, are known by their files here;
    # they are ended once Orca is.
    on_exit pkill -f -- "$work/"
    orca --debug --debug-file="$log" --user-prefs="$work/orca" >"$work/orca.out" 2>&1 &
    orca=$!
    disown "$orca" # killed at the end, without a report of how
    on_exit kill_orca
    on_exit keep_orca_log

    step "Orca starts"
    heard "Lecteur d.écran activé"
    # Speech that goes unheard would leave the rest waiting on nothing.
    pgrep -u "$(id -u)" -f speech-dispatcher >/dev/null ||
        { echo "speech-dispatcher is not running"; cat "$work/orca.out"; return 1; }
}

# Orca first, and killed: asked to stop, it would start speech-dispatcher again to say goodbye.
kill_orca() {
    kill -KILL "$orca" 2>/dev/null
    wait_for 50 ended "$orca"
}
# TIBRANOK_ORCA_LOG names a file to keep Orca's whole debug log in.
keep_orca_log() {
    [ -z "${TIBRANOK_ORCA_LOG:-}" ] || [ ! -f "$log" ] || cp "$log" "$TIBRANOK_ORCA_LOG"
}

# What Orca has said: each utterance on a line of its own.
said() {
    [ -f "$log" ] || return 0
    sed -n 's/^.*SPEECH OUTPUT: //p' "$log" 2>/dev/null | sed -e 's/ *{.*$//' \
        -e "s/^'\\(.*\\)'\$/\\1/" -e 's/^"\(.*\)"$/\1/'
}
mark=0
log_mark=0
# From now on: what Orca says next.
listen() {
    mark=$(said | wc -l)
    log_mark=$(wc -l <"$log" 2>/dev/null || echo 0)
}
step() {
    step=$1
    echo "== $step"
}
# Whether Orca has said a line matching the pattern since the mark; the line, numbered from the
# mark, in $found.
said_since_mark() {
    found=$(said | tail -n +"$((mark + 1))" | grep -En -m 1 -- "$1" || true)
    [ -n "$found" ]
}
# Waits for Orca to say a line matching the extended regular expression, after the step began.
heard() {
    local pattern=$1
    if wait_for --while "$orca" 150 said_since_mark "$pattern"; then
        echo "    heard: ${found#*:}"
        mark=$((mark + ${found%%:*})) # what follows must come after this line
        return 0
    fi
    echo "Orca did not say /$pattern/ at the step: $step"
    echo "-- what Orca said (the step began after line $mark):"
    said | cat -n
    if ended "$orca"; then echo "-- Orca is no longer running:"; cat "$work/orca.out"; fi
    exit 1
}
# Fails when Orca says a line matching the pattern again within two seconds of the last line
# heard: what is said once must not be said twice.
not_said_again() {
    sleep 2
    local again
    again=$(said | tail -n +"$((mark + 1))" | grep -E -- "$1" || true)
    [ -z "$again" ] && return 0
    echo "Orca said /$1/ again at the step: $step"
    echo "-- what Orca said (the step's line was line $mark):"
    said | cat -n
    exit 1
}
# The last line of this step matching the pattern, for the caller to read numbers from. Every
# stage of a pipe here reads all it is given: a reader that stops early (head, grep -q) would
# leave the writer to die of SIGPIPE once Orca has said more than a pipe's buffer, and under
# pipefail the whole look would fail, as the processes happen to be scheduled.
last_heard() {
    said | awk -v last="$mark" 'NR <= last' | grep -E -- "$1" | tail -n 1
}
# Whether Orca's debug log has a line matching the extended regular expression since the mark
# (grep reads all it is given: under pipefail, tail must not die of SIGPIPE).
logged_since_mark() {
    tail -n +"$((log_mark + 1))" "$log" | grep -E -- "$1" >/dev/null
}
# Orca's debug log since the mark, the lines matching the expression, to be printed.
log_lines_since_mark() {
    tail -n +"$((log_mark + 1))" "$log" | { grep -E -- "$1" || true; } | cut -c 1-150 | sed 's/^/      /'
}
# Whether the exercise read_exercise read (d1, d2, numer, common, gcd) has two denominators and
# a fraction to simplify after it.
to_simplify() { [ "$d1" -ne "$d2" ] && [ "$gcd" -gt 1 ] && [ $((numer % common)) -ne 0 ]; }
# Keys as the learner presses them; only what Orca says after them counts.
press() {
    listen
    xdotool key --delay 150 "$@"
}
type_text() {
    listen
    xdotool type --delay 150 "$1"
}
click() {
    listen
    click_on "$1"
}
