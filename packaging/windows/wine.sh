# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run Windows programs on this machine: which Wine, how a path of
# this machine reads to a Windows program, and a fresh prefix. TIBRANOK_WINE names another Wine
# loader; its wineserver is the one beside it.
wine=${TIBRANOK_WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="

# windows_path PATH: PATH as a Windows program names it; Wine shows the Unix root as drive Z:.
windows_path() {
    local path=$1
    echo "Z:${path//\//\\}"
}

# wine_new_prefix FOLDER: a fresh Wine prefix in FOLDER, exported as WINEPREFIX, and ready once
# this returns.
wine_new_prefix() {
    export WINEPREFIX=$1
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
}

# wine_stop: ends whatever still runs in the current prefix.
wine_stop() {
    [ -z "${WINEPREFIX:-}" ] || "$wineserver" -k 2>/dev/null || true
}
