# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian releases the project is built on and what it installs there: this machine's
# release and the archives its apt installs from, the package lists of each command, and the
# installing itself. Sourced through shell/project.sh by the scripts under scripts/, inside a
# fresh root by shell/roots.sh to equip it, and by packaging/windows/build-qt for the archives.
[ -z "${TIBRANOK_SHELL_PACKAGES:-}" ] || return 0
TIBRANOK_SHELL_PACKAGES=1

# ---- Releases and archives

# The codename of the Debian release this machine runs (bookworm, trixie).
this_release() {
    (. /etc/os-release && echo "$VERSION_CODENAME")
}

# debian_archives [RELEASE]: the archives this machine's apt already installs from, for its own
# release, one "URI SUITE" line each (for Debian 12: bookworm, bookworm-updates,
# bookworm-security), read from apt's own index targets, so that no mirror is written down in
# the project. Another RELEASE is reached through the same archives under its own suite names.
debian_archives() {
    local ours release=${1:-}
    ours=$(this_release)
    [ -n "$release" ] || release=$ours
    apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
        awk -v ours="$ours" -v release="$release" '
            $2 == ours || $2 == ours "-updates" || $2 == ours "-security" {
                sub("^" ours, release, $2); print }' | sort -u
}

# main_archive RELEASE: the one of those archives that holds RELEASE itself.
main_archive() {
    debian_archives "$1" | awk -v release="$1" '$2 == release { print $1; exit }'
}

# ---- What each command installs

# set_package_lists [RELEASE]: the packages each command installs on a Debian release (bookworm,
# trixie; this machine's unless named), in RUN_PACKAGES and the other lists below. The names
# that differ between releases are chosen here, and only here.
set_package_lists() {
    local release=${1:-$(this_release)} clang_runtime
    case $release in
    bookworm) clang_runtime=libclang-rt-14-dev ;;
    trixie) clang_runtime=libclang-rt-19-dev ;;
    *) echo "TIBRANOK is built on Debian 12 (bookworm) and 13 (trixie), not on '$release'" >&2; return 1 ;;
    esac
    # What building and running the program needs (the run preset): from Qt 6.8 on, Qt's Gui
    # asks CMake for XKB, which qt6-base-dev does not pull in.
    RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev libxkbcommon-dev fonts-comic-neue
        qt6-translations-l10n)
    # The fuzzers and the sanitizer build: clang and its run-time.
    CLANG_PACKAGES=(clang "$clang_runtime")
    # The style checks: the formatter and the linter.
    STYLE_PACKAGES=(clang-format clang-tidy)
    # What the suite builds with and drives the program with (the release preset), and the
    # validators it checks the metadata with.
    TEST_PACKAGES=(xvfb xauth x11-utils x11-apps xdotool strace valgrind "${CLANG_PACKAGES[@]}"
        "${STYLE_PACKAGES[@]}" desktop-file-utils appstream libbenchmark-dev weston qt6-wayland
        qt6-base-private-dev)
    # The screen reader, its speech and the desktop pieces it needs, for the session with Orca.
    SCREEN_READER_PACKAGES=(orca speech-dispatcher speech-dispatcher-espeak-ng at-spi2-core
        python3-pyatspi dbus-daemon libglib2.0-bin openbox locales procps)
    # The site heard with Orca in the browsers a school has (tests/orca-page), in French, served
    # by nginx, beside the screen reader's own packages.
    PAGE_READER_PACKAGES=(chromium chromium-l10n firefox-esr firefox-esr-l10n-fr nginx nodejs xdotool
        xvfb xauth x11-utils "${SCREEN_READER_PACKAGES[@]}")
    # What building the Debian packages and testing them in a fresh root needs.
    DEBIAN_PACKAGES=(debhelper dpkg-dev lintian piuparts autopkgtest debootstrap)
    # The Windows build (scripts/windows): MinGW-w64, the host Qt and the qt6-base source that Qt
    # for Windows is built with, Wine and an X server to run it on, the installers' makers
    # (NSIS; wixl and msiinfo from msitools) and what the icon and the screenshots are made with.
    WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev
        qt6-translations-l10n dpkg-dev wine64 nsis wixl msitools xvfb xauth x11-utils xdotool
        imagemagick librsvg2-bin icoutils fonts-comic-neue locales)
    # The browser build (scripts/web): emscripten, the window's font and what it is made into a
    # web font with (fonttools), and what the site is tried with: the engines a school's browsers
    # stand on, in French (Chromium driven through npm's playwright-core, Firefox ESR through
    # puppeteer-core, WebKitGTK through its WebDriver, shown on an X server), nginx, the zip
    # and compressors the site is packed with, and Java for the W3C's validator (npm vnu-jar).
    WEB_PACKAGES=(cmake ninja-build emscripten fonts-comic-neue fonttools python3-brotli
        chromium chromium-l10n firefox-esr firefox-esr-l10n-fr webkit2gtk-driver
        nginx libnginx-mod-http-brotli-static npm xvfb xauth x11-utils xdotool
        imagemagick zip brotli xz-utils librsvg2-bin default-jre-headless wabt)
}

# release_packages RELEASE: every package that scripts/test, scripts/windows and scripts/web install on
# RELEASE, one a line; what a fresh root of that release is equipped with.
release_packages() {
    (set_package_lists "$1" || exit
        printf '%s\n' "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PAGE_READER_PACKAGES[@]}" \
            "${DEBIAN_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WEB_PACKAGES[@]}") | sort -u
}

# ---- Installing

# How long apt may wait for another package manager (a desktop's unattended upgrades, say) to
# release its lock before giving up.
APT_LOCK_SECONDS=900

# ensure_packages PACKAGE...: installs those of PACKAGE... that are missing, with sudo where the
# user is not root; fails, saying what to install, where neither can.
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
            return 1
        fi
    fi
    echo "Installing ${missing[*]}"
    # Where another package manager is at work, apt waits for it and says so, rather than
    # failing at once with "Could not get lock".
    local wait=(-o "DPkg::Lock::Timeout=$APT_LOCK_SECONDS")
    if apt_is_busy; then
        echo "Another package manager is at work; waiting for it (at most $((APT_LOCK_SECONDS / 60)) minutes)"
    fi
    "${sudo[@]}" apt-get "${wait[@]}" update -qq &&
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -qq "${missing[@]}"
}

# Generates the fr_FR.UTF-8 locale (from the package locales) when the C library lacks it.
ensure_french_locale() {
    locale -a 2>/dev/null | grep -qiE '^fr_FR\.utf-?8$' && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Generating the fr_FR.UTF-8 locale"
    "${sudo[@]}" sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen &&
        "${sudo[@]}" locale-gen >/dev/null
}

# Whether another process holds apt's or dpkg's lock now.
apt_is_busy() {
    command -v lslocks >/dev/null 2>&1 || return 1
    lslocks --noheadings --output PATH 2>/dev/null |
        grep -qE '^/var/(lib/dpkg/lock(-frontend)?|lib/apt/lists/lock|cache/apt/archives/lock)$'
}
