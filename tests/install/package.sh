# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package checks. build_package builds the Debian package of a build folder with
# CPack into the folder OUT and sets deb to the one package file written there.
# Usage: build_package CPACK BUILD_DIR OUT
build_package() {
    "$1" --config "$2/CPackConfig.cmake" -B "$3" >"$3/cpack.log" 2>&1 ||
        { cat "$3/cpack.log" >&2; exit 1; }
    local debs=("$3"/minurix_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] ||
        { echo "FAIL: no single minurix_*.deb" >&2; exit 1; }
    deb=${debs[0]}
}
