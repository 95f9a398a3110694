# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installers' checks (packaging/windows/check-installer, check-msi), which source
# it: the installed program started under Wine as a user starts it, its window checked and
# shot, and "Quitter" clicked. Sources shell/desktop.sh and shell/wine.sh.
[ -z "${TIBRANOK_SHELL_INSTALLED_PROGRAM:-}" ] || return 0
TIBRANOK_SHELL_INSTALLED_PROGRAM=1
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

# check_installed_files FOLDER [FILE...]: fails, naming each, when the installed folder FOLDER
# lacks one of the deployed files every installer must put there, or one of FILE....
check_installed_files() {
    local folder=$1 file missing=0
    shift
    for file in tibranok.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
        styles/qmodernwindowsstyle.dll translations/qtbase_fr.qm libstdc++-6.dll libgcc_s_seh-1.dll \
        libwinpthread-1.dll "$@"; do
        [ -f "$folder/$file" ] || { echo "not installed: $file"; missing=1; }
    done
    return "$missing"
}

# check_installed_program WINDOWS_EXE OUT NAME SIZE: starts WINDOWS_EXE (a path on drive C:) in
# the current prefix, checks that its window, titled TIBRANOK, has the client size SIZE (as
# WIDTHxHEIGHT), and saves OUT/screenshot-NAME.png. Leaves the window's id in $window, and the
# program running.
check_installed_program() {
    local exe=$1 out=$2 name=$3 expected=$4 size
    start_program "$out/program-$name.log" "$wine" "$exe"
    await_window "$out/program-$name.log" 300 || return
    sleep 1 # painted
    size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    echo "window TIBRANOK, client area $size"
    [ "$size" = "$expected" ] || { echo "the client area should be $expected"; return 1; }
    import -window root "$out/screenshot-$name.png"
}

# quit_installed_program OUT NAME: "Quitter", and the program ends with code 0.
quit_installed_program() {
    click_on Button2 && # Quitter
        await_program_exit "$1/program-$2.log" || return
    "$wineserver" -w
}
