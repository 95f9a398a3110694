# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the test scripts: need_tools TOOL:PACKAGE... ends the test, naming the Debian
# package to install, when a tool it drives is not on PATH. scripts/test installs them all.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null ||
            { echo "missing ${tool%%:*}: install the Debian package ${tool#*:}"; exit 1; }
    done
}
