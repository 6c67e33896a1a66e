# SPDX-License-Identifier: GPL-3.0-or-later
# The users of a class for the tests that run as root, sourced by them: the teacher and two
# pupils, by numbers that no account on a Debian machine takes; the pupils share a group of their
# own, as a school's directory gives them one. als WER BEFEHL… runs a command as one of them.
lehrerin=64001 anna=64002 ben=64003 lehrer=64100 schueler=64200
als() {
    local wer=$1
    shift
    local gruppe=$schueler
    [ "$wer" != "$lehrerin" ] || gruppe=$lehrer
    setpriv --reuid="$wer" --regid="$gruppe" --clear-groups -- env LOGNAME="$wer" "$@"
}
