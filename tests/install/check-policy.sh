#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as a distribution does before it takes one: lintian, with every tag
# down to the pedantic ones, finds nothing that the package's own overrides do not answer (an
# override that matches nothing any more is a tag too), and hardening-check finds each of its
# protections in the installed program.
# Usage: check-policy.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2
. "$(dirname "${BASH_SOURCE[0]}")/package.sh"

# Only the tags on standard output count: on standard error lintian also says that it runs as
# root, as it does in CI.
if ! tags=$(lintian --pedantic -I "$deb" 2>"$out/lintian.err") || [ -n "$tags" ]; then
    fail "lintian: ${tags:-$(cat "$out/lintian.err")}"
fi

mkdir "$out/root"
dpkg-deb -x "$deb" "$out/root"
# It fails on a protection that it finds missing. The probes against stack clashes it recognises
# only in the loop that the compiler writes for a stack allocation of a size known at run time,
# and the program makes none: it answers "unknown" then, and does not fail.
report=$(hardening-check "$out/root/usr/bin/minurix") || fail "hardening-check: $report"

[ "$failures" -eq 0 ]
