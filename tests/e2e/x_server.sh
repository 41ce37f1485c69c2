# Sourced by the end-to-end scripts: starts an X server of the test's own on a free display,
# which the caller's cleanup stops through xvfb_pid.
xvfb_pid=

# Usage: start_x_server WORK_FOLDER [SCREEN_SIZE], the size as WIDTHxHEIGHT (1024x768 unless given)
start_x_server() {
    # The session's runtime folder too, which Qt would otherwise make in the temporary folder and
    # leave there.
    mkdir -m 700 "$1/runtime"
    export XDG_RUNTIME_DIR=$1/runtime
    exec 3<> "$1/display"
    Xvfb -displayfd 3 -screen 0 "${2:-1024x768}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    export DISPLAY=:$(head -n1 "$1/display")
}
