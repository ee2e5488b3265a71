#!/usr/bin/env bash
# Sets everything up and runs every test: the format of every source, the unit and headless
# program tests, the end-to-end tests under Xvfb, the Debian packages' checks, the unit suites
# and the four steps of an arm64 build under qemu, the browser build's tests in headless
# Chromium, the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and
# each fuzzer for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/check_format.sh

scripts/setup.sh default
# The source and binary packages, made as a distribution builds them, for the suite's checks
# (tests/packaging).
scripts/package.sh build/package >/dev/null
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/leak_check.sh build
# The same program and suites built for arm64 and run under qemu; build/ drives its four steps.
scripts/test_arm64.sh
# The browser's page is compared with the window the desktop build's snapshot tool draws.
TB_SNAPSHOT_TOOL=build/tools/snapshot/transparent-bitmap-snapshot scripts/web.sh --test

scripts/setup.sh asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

scripts/setup.sh fuzz
scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
