#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix of its own: a silent install (/S) puts the program,
# its DLLs, the Jet reader, every calendar edition, the licence, the Start-menu entry and the
# uninstall entry where they belong, and no Qt plugin beyond the platform's; the installed program
# then runs in an X server of the test's own (program_e2e.sh); the silent uninstall leaves the
# prefix's files, its registry and the uninstall key as they were before, and the configuration
# file the program wrote, which is the user's, where it was.
#   installer_e2e.sh INSTALLER CALENDARS_FOLDER SCREENSHOT_FOLDER FIXTURE_MAKER
# (CALENDARS_FOLDER: where the build wrote the calendar editions; FIXTURE_MAKER: the Windows
# build's make_e2e_fixture.exe, which writes a Jet calendar)
set -Eeuo pipefail
# A step that fails unexpectedly says which it was.
trap 'echo "installer e2e: line $LINENO failed: $BASH_COMMAND" >&2' ERR
here=$(cd "$(dirname "$0")" && pwd)
installer=$(realpath "$1")
calendars=$2
shots=$3
fixture_maker=$(realpath "$4")
mkdir -p "$shots"
work=$(mktemp -d)
prefix=$work/prefix
source "$here/../../tests/e2e/x_server.sh"
cleanup() {
    "$here/wine.sh" stop "$prefix"
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "installer e2e: $*" >&2
    [ -s "$work/program.log" ] && tail -n 20 "$work/program.log" >&2
    exit 1
}
wine() { "$here/wine.sh" run "$prefix" "$@"; }
# Waits until every program of the prefix (an uninstaller that runs on from a copy) has ended.
wait_for_prefix() { WINEPREFIX=$prefix /usr/lib/wine/wineserver -w; }
drive=$prefix/drive_c
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvaran'

# Wine keeps its own temporary and cache files, which come and go with every program. The
# configuration file is the user's: an uninstaller leaves what the user made, as it does a
# document, and a later installation finds the calendar again.
files_of_prefix() {
    (cd "$drive" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o \
        -path './users/*/AppData/Local/Microsoft' -prune -o \
        -path './users/*/AppData/Roaming/Kelvaran.CFG' -prune -o -print | sort)
}
# The keys of the user's part of the registry, but Wine's own and the list of uninstall entries,
# which the system keeps for every program installed per user.
user_registry() {
    wine reg export 'HKCU\Software' "$work/registry.reg" /y >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$work/registry.reg" | tr -d '\r' | sed -n '/^\[/p' |
        grep -v -e '^\[HKEY_CURRENT_USER\\Software\\Wine' \
            -e '^\[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\]$' |
        sort
}

# Room for the main screen at 192 dpi.
start_x_server "$work" 2048x1536
"$here/wine.sh" prepare "$prefix"
# A user's system has no Qt of its own: the installed program finds only the plugins beside it.
for variable in QT_PLUGIN_PATH QT_QPA_FONTDIR; do
    wine reg delete 'HKCU\Environment' /v "$variable" /f >/dev/null 2>&1 || true
    if wine reg query 'HKCU\Environment' /v "$variable" >/dev/null 2>&1; then
        fail "the prefix keeps $variable"
    fi
done
wait_for_prefix
before=$(files_of_prefix)
registry_before=$(user_registry)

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

source "$here/program_e2e.sh"
run_the_program

wine "$target/Uninstall.exe" /S
wait_for_prefix
after=$(files_of_prefix)
[ "$before" = "$after" ] || fail "the uninstall left the prefix changed: $(diff <(echo "$before") <(echo "$after") | tr '\n' ' ')"
registry_after=$(user_registry)
[ "$registry_before" = "$registry_after" ] ||
    fail "the registry is changed: $(diff <(echo "$registry_before") <(echo "$registry_after") | tr '\n' ' ')"
[ -f "$user_configuration" ] || fail "the uninstall removed the user's configuration file"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstall entry is left"
fi
echo "installer e2e: passed"
