#!/usr/bin/env bash
# Drives the real program in its own X server, as a person would: keys through xdotool,
# windows found by their titles. Usage: e2e.sh CASE PROGRAM FIXTURE_MAKER SCREENSHOT_FOLDER
set -euo pipefail

case_name=$1 program=$2 make_fixture=$3 shots=$4
work=$(mktemp -d)
mkdir -p "$shots"
export XDG_CONFIG_HOME=$work/config
config=$XDG_CONFIG_HOME/Kelvaran.CFG
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_server.sh"
cd "$work"

program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/program.log" ] && tail -n 40 "$work/program.log" >&2
    exit 1
}

start_program() {
    "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
}

# Waits until a window with exactly this title is visible and prints its id.
window_with_title() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --onlyvisible --name "^$(printf '%s' "$1" | sed 's/[][().*]/\\&/g')\$" 2>/dev/null | head -n1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return
        fi
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for \"$1\""
        sleep 0.1
    done
    fail "no window \"$1\" appeared"
}

visible_titles() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        xdotool getwindowname "$id"
    done | sort
}

expect_only_visible() {
    local titles
    titles=$(visible_titles)
    [ "$titles" = "$1" ] || fail "visible windows: [$titles], expected [$1]"
}

press() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id"
    xdotool key --clearmodifiers "$@"
}

screenshot() { import -window "$1" "$shots/$2.png"; }

# Waits for the program to end and leaves its exit code in $rc.
wait_for_program_end() {
    for _ in $(seq 150); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
    rc=0
    wait "$program_pid" || rc=$?
    program_pid=
    if grep -E "Sanitizer|runtime error" "$work/program.log" | grep -v "Suppressions used"; then
        fail "the sanitizers reported a fault"
    fi
}

locate_title="Locate the Kelvaran Database (KelvaranCalender.mdb)"

case_first_and_second_start() {
    "$make_fixture" "$work/calendar.mdb"
    start_program
    dialog=$(window_with_title "$locate_title")
    expect_only_visible "$locate_title"
    screenshot "$dialog" locate-dialog
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 20 "$work/calendar.mdb"
    xdotool key Return

    main=$(window_with_title FnrMain)
    printf '"%s"\r\n' "$work/calendar.mdb" | cmp - "$config" || fail "configuration file bytes"
    # The locate dialog keeps no settings of its own there.
    [ "$(ls -A "$XDG_CONFIG_HOME")" = Kelvaran.CFG ] ||
        fail "the configuration folder holds: $(ls -A "$XDG_CONFIG_HOME" | tr "\n" " ")"
    expect_only_visible FnrMain
    screenshot "$main" FrmMain

    for step in "p Form3" "w Form4" "d Form2" "n Form1"; do
        read -r key title <<<"$step"
        press "$main" "alt+$key"
        screen=$(window_with_title "$title")
        expect_only_visible "$title"
        screenshot "$screen" "$title"
        press "$screen" alt+e
        window_with_title FnrMain >/dev/null
        expect_only_visible FnrMain
    done
    press "$main" alt+q
    wait_for_program_end
    [ "$rc" = 0 ] || fail "Quit ended the program with $rc"

    start_program
    main=$(window_with_title FnrMain)
    expect_only_visible FnrMain
    press "$main" alt+q
    wait_for_program_end
    [ "$rc" = 0 ] || fail "Quit ended the second run with $rc"
}

case_missing_database() {
    mkdir -p "$XDG_CONFIG_HOME"
    printf '"%s"\r\n' "$work/missing.mdb" >"$config"
    start_program
    main=$(window_with_title FnrMain)
    press "$main" alt+p
    message=$(window_with_title Kelvaran)
    expect_only_visible Kelvaran
    screenshot "$message" database-failure
    press "$message" Return
    wait_for_program_end
    [ "$rc" = 1 ] || fail "the program ended with $rc after a database failure, not 1"
}

case_unwritable_configuration() {
    : >"$work/not-a-folder"
    export XDG_CONFIG_HOME=$work/not-a-folder/config
    start_program
    dialog=$(window_with_title "$locate_title")
    press "$dialog" Escape
    message=$(window_with_title Kelvaran)
    expect_only_visible Kelvaran
    # Qt makes a screen's X window when it first shows it: none by that title means it never was.
    if xdotool search --name '^FnrMain$' >/dev/null 2>&1; then
        fail "the main screen was shown before the failure"
    fi
    press "$message" Return
    wait_for_program_end
    [ "$rc" = 1 ] || fail "the program ended with $rc when the configuration could not be written, not 1"
}

# The program reads a Jet file through the reader it finds from its own folder.
case_jet_calendar() {
    "$make_fixture" --jet "$work/calendar.mdb"
    mkdir -p "$XDG_CONFIG_HOME"
    printf '"%s"\r\n' "$work/calendar.mdb" >"$config"
    start_program
    main=$(window_with_title FnrMain)
    press "$main" alt+p
    screen=$(window_with_title Form3)
    expect_only_visible Form3
    screenshot "$screen" Form3-on-a-Jet-file
    press "$screen" alt+e
    main=$(window_with_title FnrMain)
    press "$main" alt+q
    wait_for_program_end
    [ "$rc" = 0 ] || fail "Quit ended the program with $rc"
}

# A pipe where the configuration belongs can be neither read nor written, and waits for nobody.
case_configuration_pipe() {
    mkdir -p "$XDG_CONFIG_HOME"
    mkfifo "$config"
    start_program
    dialog=$(window_with_title "$locate_title")
    press "$dialog" Escape
    message=$(window_with_title Kelvaran)
    expect_only_visible Kelvaran
    press "$message" Return
    wait_for_program_end
    [ "$rc" = 1 ] || fail "the program ended with $rc when the configuration was a pipe, not 1"
    [ -p "$config" ] || fail "the pipe was replaced"
}

start_x_server "$work"
export QT_QPA_PLATFORM=xcb
"case_$case_name"
echo "PASS: $case_name"
