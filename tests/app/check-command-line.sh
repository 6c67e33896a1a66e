#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the program with the command lines of the table and checks its exit status and what it
# prints: --help and --version on standard output, also without any display; a mistake on the
# line as one German line on standard error, a start level other than 1 to 4 and a kind of practice
# that is none among them; Qt's own
# options left to Qt, so that the game starts.
# Usage: check-command-line.sh PROGRAM VERSION
set -euo pipefail
program=$(realpath "$1") version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Qt warns on standard error when it has no runtime folder; a desktop session always has one.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A class folder without a record yet, for --sammle.
mkdir "$work/leer"
cd "$work"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

help_line='Aufruf: minurix [OPTION]'
more=' – „minurix --help“ zeigt die Optionen.'
# display: none, or offscreen through QT_QPA_PLATFORM. The status "runs" stands for a program
# that is still running after five seconds, when it is stopped: it got past the command line
# and opened its window. Standard output is checked by its first line, standard error whole;
# a row with "-" in either column leaves that one unchecked.
# display | arguments | status | first line on standard output | standard error
while IFS='|' read -r display arguments status out err; do
    read -r -a args <<<"$arguments"
    environment=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
    [ "$display" = none ] || environment+=(QT_QPA_PLATFORM="$display")
    got=0
    if [ "$status" = runs ]; then
        timeout 5 "${environment[@]}" "$program" "${args[@]}" >"$work/out" 2>"$work/err" || got=$?
        [ "$got" -ne 124 ] || got=runs
    else
        "${environment[@]}" "$program" "${args[@]}" >"$work/out" 2>"$work/err" || got=$?
    fi
    what="minurix ${arguments:-without arguments} (display: $display)"
    [ "$got" = "$status" ] || fail "$what ended with $got, expected $status: $(cat "$work/err")"
    [ "$out" = - ] || [ "$(head -n 1 "$work/out")" = "$out" ] ||
        fail "$what printed '$(head -n 1 "$work/out")' first, expected '$out'"
    [ "$err" = - ] || [ "$(cat "$work/err")" = "$err" ] ||
        fail "$what wrote '$(cat "$work/err")' on standard error, expected '${err:-nothing}'"
done <<TABLE
none|--help|0|$help_line|
none|-h|0|$help_line|
none|--version|0|minurix $version|
offscreen|-v|0|minurix $version|
none|-platform offscreen --help|0|$help_line|
offscreen|--bogus|2||minurix: unbekannte Option „--bogus“$more
offscreen|-x|2||minurix: unbekannte Option „-x“$more
offscreen|übrig|2||minurix: unerwartetes Argument „übrig“$more
offscreen|--help=ja|2||minurix: --help und --version nehmen keinen Wert an$more
offscreen|--stufe 5|2||minurix: --stufe nimmt eine Stufe von 1 bis 4, nicht „5“$more
offscreen|--stufe 0|2||minurix: --stufe nimmt eine Stufe von 1 bis 4, nicht „0“$more
offscreen|--stufe=zwei|2||minurix: --stufe nimmt eine Stufe von 1 bis 4, nicht „zwei“$more
offscreen|--stufe|2||minurix: --stufe braucht eine Stufe von 1 bis 4$more
offscreen|--bericht|2||minurix: --bericht braucht den Namen eines Ordners oder einer Datei$more
offscreen|--sammle|2||minurix: --sammle braucht den Namen eines Ordners$more
none|--sammle fehlt|2||minurix: Den Ordner „fehlt“ lässt sich nicht lesen: No such file or directory.
none|--sammle leer --bogus|2||minurix: unbekannte Option „--bogus“$more
none|--sammle leer|0|-|
offscreen|--bericht=|2||minurix: Der Name der Berichtsdatei ist leer.
offscreen|--uebe|2||minurix: --uebe braucht eine Art: vorzeichenregel, minus-negativ, plus-negativ oder reihenfolge$more
offscreen|--uebe=,|2||minurix: --uebe braucht eine Art: vorzeichenregel, minus-negativ, plus-negativ oder reihenfolge$more
offscreen|--uebe minus-negativ,Reihenfolge|2||minurix: --uebe kennt „Reihenfolge“ nicht; es gibt vorzeichenregel, minus-negativ, plus-negativ und reihenfolge$more
offscreen|--uebe=übrig|2||minurix: --uebe kennt „übrig“ nicht; es gibt vorzeichenregel, minus-negativ, plus-negativ und reihenfolge$more
offscreen|--ohne-uebung=ja|2||minurix: --ohne-uebung nimmt keinen Wert an$more
none||1||minurix: Kein Bildschirm gefunden – das Spiel braucht eine grafische Oberfläche (DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt).
none|-platform offscreen|runs||-
offscreen|-reverse -style Fusion|runs||-
offscreen|--stufe 4|runs||
offscreen|--stufe=1 --bericht bericht.csv|runs||
offscreen|--bericht leer/ --stufe 2|runs||
offscreen|--uebe vorzeichenregel,minus-negativ --stufe 2|runs||
offscreen|--uebe=reihenfolge --ohne-uebung|runs||
TABLE

[ "$failures" -eq 0 ]
