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

qt_prefix() { tr ';' '\n' <<<"$("$here/toolchain.sh")" | grep /qtbase-; }

# DLLs are found on WINEPATH as on PATH.
use_runtime() {
    local gcc
    gcc=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    export WINEPATH
    WINEPATH="$(windows_path "$(qt_prefix)/bin");$(windows_path "$gcc");$(windows_path /usr/x86_64-w64-mingw32/lib)"
}

# Wine passes no QT_ variable of the Unix environment on, so Qt's are the prefix's own: its
# plugins, and the font folder of the offscreen platform of the screen tests, which reads fonts
# from a folder, not from Windows (Debian's Liberation fonts, the faces the screens fall back on,
# as on Linux).
set_qt_variables() {
    local name value
    for name in QT_PLUGIN_PATH QT_QPA_FONTDIR; do
        case $name in
        QT_PLUGIN_PATH) value=$(windows_path "$(qt_prefix)/plugins") ;;
        QT_QPA_FONTDIR) value=$(windows_path /usr/share/fonts/truetype/liberation2) ;;
        esac
        "$wine" reg add 'HKCU\Environment' /v "$name" /t REG_SZ /d "$value" /f >/dev/null 2>&1
    done
}

# Wine passes no QT_ variable of the Unix environment on, as the desktop's own (a Linux platform
# plugin) would stop a Windows Qt, but hands WINEQT_X on as QT_X: the scale factor that the
# high-density screen tests set is passed so. Qt writes its log to the debugger where no console
# window shows it, as under Wine: the log goes to the standard streams instead.
pass_qt_variables() {
    [ -z "${QT_SCALE_FACTOR:-}" ] || export WINEQT_SCALE_FACTOR=$QT_SCALE_FACTOR
    export WINEQT_FORCE_STDERR_LOGGING=1
}

case $command in
prepare)
    [ -f "$WINEPREFIX/system.reg" ] && exit 0
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    set_qt_variables
    /usr/lib/wine/wineserver -w
    ;;
run)
    [ -f "$WINEPREFIX/system.reg" ] || "$0" prepare "$WINEPREFIX"
    use_runtime
    pass_qt_variables
    exec "$wine" "$@"
    ;;
stop) /usr/lib/wine/wineserver -k 2>/dev/null || true ;;
*)
    echo "usage: $0 prepare|run|stop PREFIX [PROGRAM ARGS...]" >&2
    exit 2
    ;;
esac
