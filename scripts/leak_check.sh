#!/usr/bin/env bash
# Runs the real program under Valgrind's memcheck on an Xvfb server of its own with openbox:
# a driver clicks the four steps through XTest, waiting for each pane to fill, and closes the
# window with Alt+F4, which openbox turns into a close request. Then the same on Wayland, on a
# weston nested on that server: the driver closes the window by its frame's close button. Fails
# on any definite or indirect leak, and on any other memcheck error, except what the
# suppressions file lists for the libraries under the program; and when the program does not
# end with exit code 0.
#
#   scripts/leak_check.sh [build dir, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/src/app/transparent-bitmap
driver=$build/tests/reliability/leak_check_driver

packages=(valgrind xvfb openbox weston)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "leak_check: installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target transparent-bitmap leak_check_driver >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
[ -n "${LEAK_CHECK_KEEP:-}" ] && trap 'cp -r "$work" "$LEAK_CHECK_KEEP"; cleanup' EXIT

# The server picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "leak_check: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

# check NAME [driver argument]: the program under memcheck, in its environment changed as
# program_environment says (env's arguments), driven to its end.
program_environment=()
check() {
    local name=$1
    shift
    env "${program_environment[@]}" \
        valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
        --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --num-callers=200 \
        --suppressions=scripts/leak_check.supp --child-silent-after-fork=yes \
        --log-file="$work/memcheck.$name.%p.log" "$program" >"$work/program.$name.log" 2>&1 &
    local program_pid=$!
    pids+=("$program_pid")
    if ! timeout 300 "$driver" "$@"; then
        echo "leak_check: the driver failed on $name" >&2
        cat "$work/program.$name.log" >&2
        exit 1
    fi
    local status=0
    timeout 120 tail --pid="$program_pid" -f /dev/null ||
        { echo "leak_check: the program did not end on $name" >&2; exit 1; }
    wait "$program_pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "leak_check: FAILED on $name, exit status $status (99: memcheck found errors)" >&2
        cat "$work"/memcheck."$name".*.log >&2
        exit 1
    fi
    grep -hE 'definitely lost|indirectly lost|ERROR SUMMARY' "$work"/memcheck."$name".*.log |
        sed "s/^==[0-9]*== */leak_check: $name: /"
}

check x11

# Wayland: weston's x11 backend nested on the server, with a runtime folder of its own; the
# program gets the compositor and no X display, the driver the X display.
mkdir -m 0700 "$work/runtime"
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
INI
XDG_RUNTIME_DIR="$work/runtime" weston --backend=x11-backend.so --use-pixman \
    --socket=leak-check --config="$work/weston.ini" --width=760 --height=720 \
    >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$work/runtime/leak-check" ] && break
    sleep 0.1
done
[ -S "$work/runtime/leak-check" ] || { echo "leak_check: weston did not start" >&2; exit 1; }
program_environment=(-u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=leak-check)
check wayland --wayland
echo "leak_check: 2 passed, 0 failed"
