# SPDX-License-Identifier: GPL-3.0-or-later
# Windows programs on this machine, under Wine: which Wine, how a path of this machine reads to
# a Windows program, a fresh prefix, its server and its display scale. Sourced by
# scripts/windows, scripts/bench-windows and packaging/windows/ (wine-run, check-installer,
# check-msi); a script calls use_wine first.
[ -z "${TIBRANOK_SHELL_WINE:-}" ] || return 0
TIBRANOK_SHELL_WINE=1

# use_wine: $wine and $wineserver name the Wine to run (TIBRANOK_WINE names another loader; its
# wineserver is the one beside it). Neither .NET nor Gecko is asked for, and Wine makes no Linux
# menu entries of the shortcuts installed: what the installers write stays in the prefix.
use_wine() {
    wine=${TIBRANOK_WINE:-/usr/lib/wine/wine64}
    wineserver=$(dirname "$wine")/wineserver
    export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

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
    "$wine" wineboot --init >/dev/null 2>&1 && "$wineserver" -w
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
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null ||
        return
    "$wineserver" -k
    "$wineserver" -w
}

# wine_stop: ends whatever still runs in the current prefix.
wine_stop() {
    [ -z "${WINEPREFIX:-}" ] || "$wineserver" -k 2>/dev/null || true
}
