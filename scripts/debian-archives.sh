# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced where the project needs Debian 12's archive without naming a mirror: the archives this
# machine's apt already installs from, one "URI RELEASE" line each (bookworm, bookworm-updates,
# bookworm-security), read from apt's own index targets.
debian_archives() {
    apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
        awk '$2 ~ /^bookworm(-updates|-security)?$/' | sort -u
}
