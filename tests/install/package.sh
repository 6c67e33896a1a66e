# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package checks, with cpack and build set: builds the Debian package of the
# build folder with CPack into a temporary folder, out, removed on exit, and sets deb to the one
# package file written there. fail reports a failure and counts it in failures.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }
debs=("$out"/minurix_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single minurix_*.deb" >&2; exit 1; }
deb=${debs[0]}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
