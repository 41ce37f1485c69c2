#!/usr/bin/env bash
# The real program read over AT-SPI, in its own X server, session bus and accessibility bus.
# Usage: accessibility_e2e.sh PROGRAM FIXTURE_MAKER SCREENSHOT_FOLDER
set -euo pipefail

program=$1 make_fixture=$2 shots=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/x_server.sh"
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_x_server "$work"

# Bounded, so that a reader waiting on a bus that never answers cannot hold up the test run.
timeout --kill-after=10 150 dbus-run-session -- \
    /usr/bin/python3 "$here/read_screens.py" "$program" "$make_fixture" "$shots"
