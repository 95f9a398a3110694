# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced where the project needs a Debian release's archive without naming a mirror: the
# archives this machine's apt already installs from, for its own release, one "URI SUITE" line
# each (for Debian 12: bookworm, bookworm-updates, bookworm-security), read from apt's own index
# targets. Another release is reached through the same archives under its own suite names.

# The codename of the Debian release this machine runs (bookworm, trixie).
this_release() {
    (. /etc/os-release && echo "$VERSION_CODENAME")
}

# debian_archives [RELEASE]: the archives for RELEASE, by default this machine's own release.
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
