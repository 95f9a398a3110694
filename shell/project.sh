# SPDX-License-Identifier: GPL-3.0-or-later
# The project's tree and its builds, for the scripts under scripts/: where the tree is ($ROOT),
# a copy of it, and a build configuration of CMakePresets.json configured, built and tested.
# Sources shell/packages.sh and shell/script.sh.
[ -z "${TIBRANOK_SHELL_PROJECT:-}" ] || return 0
TIBRANOK_SHELL_PROJECT=1
source "$(dirname "${BASH_SOURCE[0]}")/script.sh"
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# copy_tree DEST: the project's files into the folder DEST: what git tracks, plus new files it
# does not ignore; without git, everything but the builds.
copy_tree() {
    local dest=$1
    mkdir -p "$dest"
    if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$ROOT" ls-files -z --cached --others --exclude-standard |
            (cd "$ROOT" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' _) |
            tar -C "$ROOT" --null -T - -cf - | tar -C "$dest" -xf -
    else
        tar -C "$ROOT" --exclude='./build*' -cf - . | tar -C "$dest" -xf -
    fi
}

# build_preset PRESET: configures the preset PRESET of CMakePresets.json (quietly; its log is
# shown where it fails), then lets Ninja rebuild what changed. Leaves the build folder, as CMake
# names it, in $preset_build.
build_preset() {
    local log
    log=$(mktemp)
    (cd "$ROOT" && cmake --preset "$1") >"$log" 2>&1 || { cat "$log"; rm -f "$log"; return 1; }
    preset_build=$(sed -n 's/^-- Build files have been written to: //p' "$log")
    rm -f "$log"
    (cd "$ROOT" && cmake --build --preset "$1")
}

# test_preset PRESET [CTEST OPTION...]: runs the preset's tests, as many at once as there are
# cores.
test_preset() {
    local preset=$1
    shift
    (cd "$ROOT" && ctest --preset "$preset" --parallel "$(nproc)" "$@")
}
