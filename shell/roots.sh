# SPDX-License-Identifier: GPL-3.0-or-later
# Fresh Debian roots, for what builds or tests on a clean system or on another release: a
# minimal root made with debootstrap --variant=minbase from the archives this machine installs
# from, the same root equipped with a list of packages, both kept in the user's cache, and a
# command run as root in a throw-away layer over an equipped root. Sourced by scripts/debian13,
# scripts/windows, scripts/bench-windows, tests/debian-fresh-root and tests/fresh-machine. Every
# mount is pushed onto the clean-up stack (shell/script.sh), and a root is only ever removed
# within its own file system, so that a mount left behind is never followed.
[ -z "${TIBRANOK_SHELL_ROOTS:-}" ] || return 0
TIBRANOK_SHELL_ROOTS=1
source "$(dirname "${BASH_SOURCE[0]}")/project.sh"
roots_cache="${XDG_CACHE_HOME:-$HOME/.cache}/tibranok"

# remove_root DIR: removes a root folder, never crossing into what is mounted inside it.
remove_root() {
    rm -rf --one-file-system "$1"
}

# mount_system DIR: /proc, /sys, /dev and /dev/pts of this machine in the root DIR, with a
# /dev/shm of its own and this machine's name servers; unmounted when the caller ends.
mount_system() {
    local root=$1 point
    cp /etc/resolv.conf "$root/etc/resolv.conf" || return
    for point in proc sys dev dev/pts; do
        mount --bind "/$point" "$root/$point" || return
        on_exit umount "$root/$point"
    done
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" || return
    on_exit umount "$root/dev/shm"
}

# The two functions that print a root are called in a command substitution, where the caller's
# clean-up stack does not reach: each cleans up after itself.

# minbase_root RELEASE: prints the tarball of a minimal root of RELEASE (bookworm, trixie), whose
# apt installs from the same archives as this machine. It is made when missing or a week old;
# apt brings it up to date wherever it is used anyway.
minbase_root() {
    local release=$1 base="$roots_cache/$1-minbase.tgz" mirror made
    if [ -s "$base" ] && [ -z "$(find "$base" -mtime +7)" ]; then
        echo "$base"
        return 0
    fi
    mirror=$(main_archive "$release")
    [ -n "$mirror" ] || { echo "this machine's apt sources name no Debian archive" >&2; return 1; }
    echo "== a minimal Debian $release root (debootstrap --variant=minbase, made once a week)" >&2
    mkdir -p "$roots_cache"
    made=$(mktemp -d "$roots_cache/$release-minbase.XXXXXX")
    if ! debootstrap --variant=minbase "$release" "$made/root" "$mirror" \
        >"$made/debootstrap.log" 2>&1; then
        tail -n 30 "$made/debootstrap.log" >&2
        remove_root "$made"
        return 1
    fi
    debian_archives "$release" | while read -r uri suite; do
        echo "deb $uri $suite main"
    done >"$made/root/etc/apt/sources.list"
    tar -C "$made/root" -czf "$base.new" .
    mv "$base.new" "$base"
    remove_root "$made"
    echo "$base"
}

# equipped_root RELEASE PACKAGE...: prints a folder holding a root of RELEASE with PACKAGE...
# installed and the fr_FR.UTF-8 locale generated, by the project's own ensure_packages and
# ensure_french_locale (shell/packages.sh) run inside. It is kept in the cache under a digest of
# the release, the packages, the minimal root and the functions that equip it, so that a change
# of any of them makes it again; the folders of older digests are removed.
equipped_root() {
    local release=$1 base key root
    shift
    base=$(minbase_root "$release") || return
    key=$( (echo "$release"; stat -c %Y "$base"; printf '%s\n' "$@" | sort -u
        declare -f equipped_root ensure_packages ensure_french_locale) | sha256sum | cut -c1-12)
    root="$roots_cache/$release-equipped-$key"
    if [ -f "$root.complete" ]; then
        echo "$root"
        return 0
    fi
    echo "== equipping the Debian $release root with ${#@} packages (once for this list)" >&2
    local old
    for old in "$roots_cache/$release"-equipped-*; do
        [ -d "$old" ] || continue
        remove_root "$old"
        rm -f "$old.complete"
    done
    mkdir -p "$root"
    tar -C "$root" -xzf "$base"
    # The root is a cache that is made again rather than repaired: dpkg need not sync each file
    # it unpacks, there or in the layers over it.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
    # The mounts end with a subshell of their own, before the root is marked complete. (In a
    # subshell whose status is tested, set -e holds no more: each step is chained.)
    (
        begin_script
        mount_system "$root" && mkdir -p "$root/mnt/tibranok" &&
            mount --bind -o ro "$ROOT" "$root/mnt/tibranok" || exit
        on_exit rmdir "$root/mnt/tibranok"
        on_exit umount "$root/mnt/tibranok"
        chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
            bash -c 'set -e
                     source /mnt/tibranok/shell/packages.sh
                     ensure_packages "$@" >/dev/null
                     ensure_french_locale
                     apt-get clean' _ "$@"
    ) >&2 || { echo "the Debian $release root could not be equipped" >&2; return 1; }
    touch "$root.complete"
    echo "$root"
}

# release_root RELEASE: prints the folder of a root of RELEASE equipped with every package the
# project's scripts install there (release_packages, shell/packages.sh); one root serves them all.
release_root() {
    local packages
    mapfile -t packages < <(release_packages "$1")
    equipped_root "$1" "${packages[@]}"
}

# again_in_release_root RELEASE CHANGES SCRIPT: runs SCRIPT of this tree again, as root, in a
# layer over the root of RELEASE (release_root), with the tree at the same path inside; what it
# changes goes to the folder CHANGES. For a step that needs another release's tools.
again_in_release_root() {
    local root
    require_root && ensure_packages debootstrap || return
    root=$(release_root "$1") || return
    in_layer "$root" "$2" "$ROOT" "$3"
}

# in_layer ROOT CHANGES TREE COMMAND...: runs COMMAND as root in a layer over the root folder
# ROOT, which stays as it is: what the command changes goes to the folder CHANGES, emptied first
# and left for a look afterwards. The folder TREE and the user's cache are the same folders
# inside as outside, at the same paths, so that the paths a log names hold on both sides.
in_layer() {
    local lower=$1 changes=$2 tree=$3 merged=$2/merged folder
    shift 3
    remove_root "$changes"
    mkdir -p "$changes/upper" "$changes/work" "$merged"
    mount -t overlay overlay \
        -o "lowerdir=$lower,upperdir=$changes/upper,workdir=$changes/work" "$merged" || return
    on_exit umount "$merged"
    mount_system "$merged" || return
    mkdir -p "$roots_cache"
    for folder in "$roots_cache" "$tree"; do
        mkdir -p "$merged$folder"
        mount --bind "$folder" "$merged$folder" || return
        on_exit umount "$merged$folder"
    done
    chroot "$merged" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$HOME" \
        XDG_CACHE_HOME="${roots_cache%/tibranok}" LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        ${CI:+CI="$CI"} "$@"
}
