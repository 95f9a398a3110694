# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's emscripten, as Qt and the browser build use it. Sourcing defines functions only.
[ -z "${TIBRANOK_EMSCRIPTEN:-}" ] || return 0
TIBRANOK_EMSCRIPTEN=1

# Where Debian installs emscripten, and its CMake toolchain file.
EMSCRIPTEN_ROOT=/usr/share/emscripten
EMSCRIPTEN_TOOLCHAIN=$EMSCRIPTEN_ROOT/cmake/Modules/Platform/Emscripten.cmake

# The first line emcc prints of its version, which names the release and its clang.
emscripten_version_line() {
    emcc --version | head -n 1
}

# use_emscripten FOLDER: exports what Qt reads to find emscripten: an SDK folder (EMSDK) whose
# .emscripten file names, as a path inside the folder, EMSCRIPTEN_ROOT. Debian's package lays
# out no such folder, so one is made at FOLDER, its emscripten a link to Debian's. Emscripten's
# own C and C++ libraries come built with Debian's package, in its frozen cache.
use_emscripten() {
    local sdk=$1
    mkdir -p "$sdk" || return
    ln -sfn "$EMSCRIPTEN_ROOT" "$sdk/emscripten" || return
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/emscripten'" >"$sdk/.emscripten"
    export EMSDK="$sdk"
}
