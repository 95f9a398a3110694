# SPDX-License-Identifier: GPL-3.0-or-later
# Where the AppStream metainfo is validated (tests/desktop-metadata, scripts/debian, which
# source it). AppStream 1.0 asks every desktop application
# for a homepage, and TIBRANOK has none to give; its validator lets exactly that finding be
# demoted where a component really has none. AppStream 0.16 (Debian 12) neither asks nor knows
# the finding.

# homepage_demotion: the validator's option that demotes the missing homepage, or nothing where
# the installed validator does not report it.
homepage_demotion() {
    local version
    version=$(appstreamcli --version 2>/dev/null | sed -n 's/^AppStream version: //p')
    if [ -n "$version" ] && dpkg --compare-versions "$version" ge 1.0; then
        echo --override=url-homepage-missing=info
    fi
}
