#!/usr/bin/env bash
# The time a clean build of the program takes (Release, no tests, no compiler cache), beside a
# reference built in the same run with the same compiler and flags: the minimal SDL2 program
# of bench_desktop, one file. Prints both, their ratio and the slowest steps of the build.
#
#   bench/build_time.sh [JOBS]      (default: CMAKE_BUILD_PARALLEL_LEVEL, else every processor)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}
tree=$(mktemp -d /tmp/build_time.XXXXXX)
trap 'rm -rf "$tree"' EXIT

# The compiler cache would make the second build of the same sources nearly free.
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

seconds_since() {
    echo "$(($(date +%s%N) - $1))" | awk '{ printf "%.1f", $1 / 1e9 }'
}

cmake -S . -B "$tree/program" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTB_WERROR=ON >/dev/null
start=$(date +%s%N)
cmake --build "$tree/program" --target transparent-bitmap -j "$jobs" >/dev/null
program=$(seconds_since "$start")

# The reference: one file compiled and linked as the build compiles and links its own.
flags=$(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:[A-Z]*=//p' "$tree/program/CMakeCache.txt")
start=$(date +%s%N)
# shellcheck disable=SC2046,SC2086 # the flags are words
c++ -std=c++20 $flags bench/minimal_sdl.cpp -o "$tree/minimal_sdl" $(pkg-config --cflags --libs sdl2)
reference=$(seconds_since "$start")

echo "clean build of transparent-bitmap, $jobs jobs: $program s; one-file reference: $reference s;" \
    "ratio $(awk -v a="$program" -v b="$reference" 'BEGIN { printf "%.1f", a / b }')"
echo "slowest steps (s):"
# .ninja_log: start and end in milliseconds, then the mtime and the output.
awk -F'\t' 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$tree/program/.ninja_log" |
    sort -rn | head -5
