#!/usr/bin/env bash
# Runs the real program under Valgrind's memcheck on an Xvfb server of its own with openbox:
# a driver clicks the four steps through XTest, waiting for each pane to fill, and closes the
# window with Alt+F4, which openbox turns into a close request. Fails on any definite or
# indirect leak, and on any other memcheck error, except what the suppressions file lists for
# the libraries under the program; and when the program does not end with exit code 0.
#
#   scripts/leak_check.sh [build dir, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/src/app/transparent-bitmap
driver=$build/tests/reliability/leak_check_driver

packages=(valgrind xvfb openbox)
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

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --num-callers=40 \
    --suppressions=scripts/leak_check.supp --child-silent-after-fork=yes --log-file="$work/memcheck.%p.log" \
    "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

if ! timeout 300 "$driver"; then
    echo "leak_check: the driver failed" >&2
    cat "$work/program.log" >&2
    exit 1
fi
status=0
timeout 120 tail --pid="$program_pid" -f /dev/null || { echo "leak_check: the program did not end" >&2; exit 1; }
wait "$program_pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "leak_check: FAILED, exit status $status (99: memcheck found errors)" >&2
    cat "$work"/memcheck.*.log >&2
    exit 1
fi
grep -hE 'definitely lost|indirectly lost|ERROR SUMMARY' "$work"/memcheck.*.log | sed 's/^==[0-9]*== */leak_check: /'
echo "leak_check: 1 passed, 0 failed"
