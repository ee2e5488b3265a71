#!/usr/bin/env bash
# Sets up a release build and runs every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
for benchmark in build-release/bench/bench_*; do
    [ -x "$benchmark" ] && "$benchmark" "$@"
done
