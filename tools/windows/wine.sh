#!/usr/bin/env bash
# Runs Windows programs of the build under Debian's Wine, in a Wine prefix of the build's own, with
# the cross-built Qt and the MinGW-w64 runtime found as Windows finds DLLs beside a program.
#   wine.sh prepare PREFIX            makes the prefix, once
#   wine.sh run PREFIX PROGRAM ARGS   runs a program in it, with its exit code
#   wine.sh stop PREFIX               ends every program left in the prefix
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine=/usr/lib/wine/wine64
[ $# -ge 2 ] || { echo "usage: $0 prepare|run|stop PREFIX [PROGRAM ARGS...]" >&2; exit 2; }
command=$1
export WINEPREFIX=$2
shift 2
# No Mono or Gecko offered on the first start, no debugging noise.
export WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
# Wine maps the drive Z: to the root of the Unix file system.
windows_path() { echo "Z:${1//\//\\}"; }

runtime_folders() {
    local qt gcc
    qt=$(tr ';' '\n' <<<"$("$here/toolchain.sh")" | grep /qtbase-)
    gcc=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    echo "$(windows_path "$qt/bin");$(windows_path "$gcc");$(windows_path /usr/x86_64-w64-mingw32/lib)"
    export QT_PLUGIN_PATH
    QT_PLUGIN_PATH=$(windows_path "$qt/plugins")
}

case $command in
prepare)
    [ -f "$WINEPREFIX/system.reg" ] && exit 0
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
    ;;
run)
    [ -f "$WINEPREFIX/system.reg" ] || "$0" prepare "$WINEPREFIX"
    folders=$(runtime_folders)
    export WINEPATH=$folders
    exec "$wine" "$@"
    ;;
stop) /usr/lib/wine/wineserver -k 2>/dev/null || true ;;
*)
    echo "usage: $0 prepare|run|stop PREFIX [PROGRAM ARGS...]" >&2
    exit 2
    ;;
esac
