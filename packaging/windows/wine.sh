# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run Windows programs on this machine: which Wine, how a path of
# this machine reads to a Windows program, and a fresh prefix. TIBRANOK_WINE names another Wine
# loader; its wineserver is the one beside it.
wine=${TIBRANOK_WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
# Neither .NET nor Gecko is asked for, and Wine makes no Linux menu entries of the shortcuts
# installed: what the installers write stays in the prefix.
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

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

# wine_keep_server: the current prefix's wineserver started to stay until wine_stop, rather than
# ending three seconds after the last program. Each of the prefix's programs then finds Wine's
# own processes (its services and desktop) running, never ending or starting beside it.
wine_keep_server() {
    "$wineserver" -p
}

# wine_set_dpi DPI: the resolution the prefix's programs are told the screen has, as Windows'
# display scale sets it (96 at 100 %, 120 at 125 %, 144 at 150 %). Wine's desktop gives its
# monitors the resolution it read as it started, so the prefix's processes are ended: the next
# program starts them again at the new one.
wine_set_dpi() {
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    "$wineserver" -k
    "$wineserver" -w
}

# wine_stop: ends whatever still runs in the current prefix.
wine_stop() {
    [ -z "${WINEPREFIX:-}" ] || "$wineserver" -k 2>/dev/null || true
}
