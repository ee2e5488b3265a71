#!/usr/bin/env bash
# Sets up a release build and runs every benchmark, each with the arguments given (Google
# Benchmark's flags; bench_desktop ignores those it does not know). Without arguments,
# bench_gdi, bench_lesson and bench_steps repeat their cases in random order, since their
# ratios are only worth reading from interleaved medians on a machine that does anything else.
# Last, bench/build_time.sh times a clean build of the program (minutes; TB_BENCH_BUILD=0
# leaves it out).
#
#   scripts/bench.sh [ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
failed=0
for benchmark in build-release/bench/bench_*; do
    [ -x "$benchmark" ] || continue
    arguments=("$@")
    case "$(basename "$benchmark")" in
    bench_gdi | bench_lesson | bench_steps)
        if [ $# -eq 0 ]; then
            arguments=(--benchmark_enable_random_interleaving=true --benchmark_repetitions=10
                --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true)
        fi
        ;;
    esac
    echo "== $(basename "$benchmark")"
    "$benchmark" "${arguments[@]}" || { failed=$((failed + 1)); echo "bench: $benchmark failed" >&2; }
done
if [ "${TB_BENCH_BUILD:-1}" != 0 ]; then
    echo "== build_time"
    bench/build_time.sh || { failed=$((failed + 1)); echo "bench: build_time failed" >&2; }
fi
[ "$failed" -eq 0 ]
