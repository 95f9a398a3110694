# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/run and scripts/test: install what is missing, then build into build/.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"

# What building and running the program needs on Debian 12.
RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev fonts-comic-neue qt6-translations-l10n)
# What building the Debian packages and testing them in a fresh root needs.
DEBIAN_PACKAGES=(debhelper dpkg-dev lintian piuparts autopkgtest debootstrap)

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
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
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

# Configures (a no-op when nothing changed), then lets Ninja rebuild only what changed.
build_into() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIBRANOK_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
