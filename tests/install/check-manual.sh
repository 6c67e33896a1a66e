#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the manual pages: no warning from groff with all its warnings on, nor from man as
# lintian runs it; a name line that man-db reads for whatis; the program's version in the title;
# and each option that the program's --help lists, named in every page.
# Usage: check-manual.sh PROGRAM VERSION PAGE...
set -euo pipefail
program=$1 version=$2
shift 2

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# "  -h, --help     diese Hilfe ..." gives -h and --help.
mapfile -t options < <("$program" --help | awk -F'  +' '/^  -/ { print $2 }' | tr -s ', ' '\n')
[ ${#options[@]} -gt 0 ] || fail "minurix --help lists no options"

export LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80
for page in "$@"; do
    warnings=$(groff -k -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "groff -ww on $page: $warnings"
    warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings on $page: $warnings"
    lexgrog "$page" >/dev/null || fail "man-db finds no name line in $page"
    grep -q "^\.TH MINURIX 6 .* \"Minurix $version\"" "$page" ||
        fail "the title line of $page does not name Minurix $version: $(grep '^\.TH' "$page")"
    text=$(man -l "$page")
    for option in "${options[@]}"; do
        grep -qwF -- "$option" <<<"$text" || fail "$page does not name the option $option"
    done
done

[ "$failures" -eq 0 ]
