# SPDX-License-Identifier: GPL-3.0-or-later
# The figures the benchmark scripts print: the spread of repeated timings and the ratio of two
# measures taken side by side. Sourced by scripts/bench and scripts/bench-windows.
[ -z "${TIBRANOK_SHELL_FIGURES:-}" ] || return 0
TIBRANOK_SHELL_FIGURES=1

# spread FILE: "median min max" of the numbers in FILE, one a line, with one decimal.
spread() {
    sort -n "$1" | awk '{ t[NR] = $1 } END { printf "%.1f %.1f %.1f\n", t[int((NR + 1) / 2)], t[1], t[NR] }'
}

# ratio A B: A / B with three decimals.
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'
}

# write_figures FILE NAME=VALUE:TOLERANCE...: the figures a script measured, as the documents'
# check reads them (tests/docs/check.py): each NAME's numeric VALUE, and the fraction of it by
# which a document's quote may differ.
write_figures() {
    local file=$1 entry name value separator=""
    shift
    {
        echo "{"
        for entry in "$@"; do
            name=${entry%%=*}
            value=${entry#*=}
            printf '%s "%s": {"value": %s, "tolerance": %s}' "$separator" "$name" "${value%:*}" \
                "${value##*:}"
            separator=$',\n'
        done
        printf '\n}\n'
    } >"$file"
}
