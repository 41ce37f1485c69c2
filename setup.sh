#!/usr/bin/env bash
# Installs the Debian packages that are missing, then builds and either starts the program
# ("run"), or builds with the sanitizers and runs every test, then builds for release and runs
# each benchmark once and the install and package checks there, then cross-builds for Windows
# and runs the Windows tests under Wine ("test"), or builds the Debian
# package with its tests into build/debian ("package"), or cross-builds the Windows installer
# into build/windows ("windows").
set -euo pipefail
cd "$(dirname "$0")"

usage() { echo "usage: $0 run|test|package|windows" >&2; exit 2; }
[ $# -eq 1 ] || usage

install_missing_packages() {
    local wanted missing=()
    wanted=$(grep -v -E '^\s*(#|$)' tools/debian-packages.txt)
    for package in $wanted; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    # Some Node.js builds bring npm with them and conflict with Debian's npm; Debian's own
    # Node.js needs it.
    command -v npm >/dev/null || missing+=(npm)
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# A build folder that another generator made is configured afresh.
configure() {
    local cache=build/$1/CMakeCache.txt fresh=()
    if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
        fresh=(--fresh)
    fi
    cmake --preset "$1" "${fresh[@]}"
}

build() {
    configure "$1"
    cmake --build --preset "$1" -j "$jobs"
}

# Cross-built in build/windows, with its toolchain cached in ~/.cache/kelvaran/windows.
build_windows_installer() {
    KELVARAN_JOBS=$jobs tools/windows/build.sh
    cmake --build build/windows --target windows_installer
}

jobs=$(nproc)
install_missing_packages
case "$1" in
run)
    configure release
    cmake --build --preset release -j "$jobs" --target kelvaran calendar_database
    exec tools/start-program build/release
    ;;
test)
    build sanitize
    ctest --preset sanitize -j "$jobs"
    build release
    ctest --preset release-smoke -j "$jobs"
    build_windows_installer
    # The cross-built tests under Wine. A test's time there is mostly the start of its Windows
    # process, so one test a core keeps the machine busy; tests without a limit of their own get
    # one that a loaded 2-core machine keeps.
    ctest --test-dir build/windows -j "$jobs" --output-on-failure --timeout 300
    ;;
package)
    tools/build-package build/debian "parallel=$jobs"
    ;;
windows) build_windows_installer ;;
*) usage ;;
esac
