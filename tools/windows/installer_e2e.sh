#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix of its own: a silent install (/S) puts the program,
# its DLLs, the Jet reader, every calendar edition, the licence, the Start-menu entry and the
# uninstall entry where they belong, and no Qt plugin beyond the platform's; the silent uninstall
# leaves the prefix's files and the uninstall key as they were before.
#   installer_e2e.sh INSTALLER CALENDARS_FOLDER (where the build wrote the calendar editions)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$(realpath "$1")
calendars=$2
work=$(mktemp -d)
prefix=$work/prefix
cleanup() {
    "$here/wine.sh" stop "$prefix"
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "installer e2e: $*" >&2
    exit 1
}
wine() { "$here/wine.sh" run "$prefix" "$@"; }
# Waits until every program of the prefix (an uninstaller that runs on from a copy) has ended.
wait_for_prefix() { WINEPREFIX=$prefix /usr/lib/wine/wineserver -w; }
drive=$prefix/drive_c
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvaran'

# Wine keeps its own temporary and cache files, which come and go with every program.
files_of_prefix() {
    (cd "$drive" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o \
        -path './users/*/AppData/Local/Microsoft' -prune -o -print | sort)
}

"$here/wine.sh" prepare "$prefix"
before=$(files_of_prefix)

wine "$installer" /S
wait_for_prefix
# Wine names the Windows user after the Unix one.
home=$drive/users/$(id -un)
target=$home/AppData/Local/Programs/Kelvaran
for file in bin/kelvaran.exe bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll \
    bin/platforms/qwindows.dll libexec/kelvaran/kelvaran-jetreader.exe \
    LICENSE.txt Uninstall.exe; do
    [ -f "$target/$file" ] || fail "the installation lacks $file"
done
for edition in "$calendars"/*.mdb; do
    cmp -s "$edition" "$target/share/kelvaran/$(basename "$edition")" ||
        fail "the installation lacks the calendar $(basename "$edition")"
done
[ -f "$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kelvaran.lnk" ] ||
    fail "no Start-menu entry"
wine reg query "$uninstall_key" /v DisplayVersion >/dev/null 2>&1 || fail "no uninstall entry"
[ -z "$(find "$target" -name '*.dll' -path '*/plugins/*')" ] || fail "plugins the program never loads"

wine "$target/Uninstall.exe" /S
wait_for_prefix
after=$(files_of_prefix)
[ "$before" = "$after" ] || fail "the uninstall left the prefix changed: $(diff <(echo "$before") <(echo "$after") | tr '\n' ' ')"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstall entry is left"
fi
echo "installer e2e: passed"
