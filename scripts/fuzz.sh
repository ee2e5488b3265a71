#!/usr/bin/env bash
# Runs every libFuzzer target of build-fuzz for a bounded time on its committed corpus.
# Any crash or sanitizer report fails the run.
#   scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
passed=0
failed=0
for fuzzer in build-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    corpus=tests/fuzz/corpus/${name#fuzz_}
    work=$(mktemp -d)
    mkdir -p "$corpus"
    if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/" "$work" "$corpus" >"$work/log" 2>&1; then
        passed=$((passed + 1))
        echo "fuzz: $name clean for ${seconds}s"
    else
        failed=$((failed + 1))
        echo "fuzz: $name FAILED" >&2
        tail -40 "$work/log" >&2
    fi
    rm -rf "$work"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
