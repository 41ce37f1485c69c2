#!/usr/bin/env bash
# Started with no graphical session, the start script says so in one line and exits 1, where Qt
# would abort. Usage: no_display.sh START_SCRIPT BUILD_FOLDER
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" "$2" 2>&1)
code=$?
[ "$code" -eq 1 ] || { echo "FAIL: exit code $code" >&2; exit 1; }
[ -n "$output" ] && [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || { echo "FAIL: said [$output]" >&2; exit 1; }
