# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/run and scripts/test: install what is missing, then build into build/.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
source "$ROOT/scripts/debian-archives.sh"

# set_package_lists RELEASE: the packages each command installs on a Debian release (bookworm,
# trixie). The names that differ between releases are chosen here, and only here.
set_package_lists() {
    local clang_runtime
    case $1 in
    bookworm) clang_runtime=libclang-rt-14-dev ;;
    trixie) clang_runtime=libclang-rt-19-dev ;;
    *) echo "TIBRANOK is built on Debian 12 (bookworm) and 13 (trixie), not on '$1'" >&2; exit 1 ;;
    esac
    # What building and running the program needs.
    RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev fonts-comic-neue qt6-translations-l10n)
    # The fuzzers and the sanitizer build: clang and its run-time.
    CLANG_PACKAGES=(clang "$clang_runtime")
    # What the suite drives the program with, and the validators it checks the metadata with.
    TEST_PACKAGES=(xvfb xauth x11-utils x11-apps xdotool strace valgrind "${CLANG_PACKAGES[@]}"
        desktop-file-utils appstream libbenchmark-dev weston qt6-wayland qt6-base-private-dev)
    # The screen reader, its speech and the desktop pieces it needs, for the session with Orca.
    SCREEN_READER_PACKAGES=(orca speech-dispatcher speech-dispatcher-espeak-ng at-spi2-core
        python3-pyatspi dbus-daemon libglib2.0-bin openbox locales procps)
    # What building the Debian packages and testing them in a fresh root needs.
    DEBIAN_PACKAGES=(debhelper dpkg-dev lintian piuparts autopkgtest debootstrap)
    # The Windows build (scripts/windows): MinGW-w64, the host Qt and the qt6-base source that Qt
    # for Windows is built with, Wine and an X server to run it on, the installers' makers
    # (NSIS; wixl and msiinfo from msitools) and what the icon and the screenshots are made with.
    WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev
        qt6-translations-l10n dpkg-dev wine64 nsis wixl msitools xvfb xauth x11-utils xdotool
        imagemagick librsvg2-bin icoutils fonts-comic-neue locales)
}

# release_packages RELEASE: every package that scripts/test and scripts/windows install on
# RELEASE, one a line; what a fresh root of that release is equipped with.
release_packages() {
    (set_package_lists "$1"
        printf '%s\n' "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${SCREEN_READER_PACKAGES[@]}" \
            "${DEBIAN_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}") | sort -u
}
set_package_lists "$(this_release)"

# How long apt may wait for another package manager (a desktop's unattended upgrades, say) to
# release its lock before giving up.
APT_LOCK_SECONDS=900

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These packages are missing; install them as root, then run this again:" >&2
            echo "    apt-get install ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing ${missing[*]}"
    # Where another package manager is at work, apt waits for it and says so, rather than
    # failing at once with "Could not get lock".
    local wait=(-o "DPkg::Lock::Timeout=$APT_LOCK_SECONDS")
    if apt_is_busy; then
        echo "Another package manager is at work; waiting for it (at most $((APT_LOCK_SECONDS / 60)) minutes)"
    fi
    "${sudo[@]}" apt-get "${wait[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -qq "${missing[@]}"
}

# Generates the fr_FR.UTF-8 locale (from the package locales) when the C library lacks it.
ensure_french_locale() {
    locale -a 2>/dev/null | grep -qiE '^fr_FR\.utf-?8$' && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Generating the fr_FR.UTF-8 locale"
    "${sudo[@]}" sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    "${sudo[@]}" locale-gen >/dev/null
}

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

# Configures (a no-op when nothing changed), then lets Ninja rebuild only what changed.
build_into() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIBRANOK_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

# Whether another process holds apt's or dpkg's lock now.
apt_is_busy() {
    command -v lslocks >/dev/null 2>&1 || return 1
    lslocks --noheadings --output PATH 2>/dev/null |
        grep -qE '^/var/(lib/dpkg/lock(-frontend)?|lib/apt/lists/lock|cache/apt/archives/lock)$'
}
