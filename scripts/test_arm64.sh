#!/usr/bin/env bash
# Builds the program and its unit suites for arm64 (into build-arm64) and runs the suites under
# qemu; then the four steps end to end: the arm64 program, through qemu, on an Xvfb of the
# machine's own, clicked and read back by the machine's own end-to-end test. That test comes
# from build/, which scripts/setup.sh default makes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh arm64

# The font matching's death tests start their own executable again, which a program under
# qemu cannot do unless the kernel runs arm64 executables through qemu itself; what they check
# is the same on every architecture, and the machine's own build runs them.
ctest --test-dir build-arm64 --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" -E '^FontMatchOnOtherMachines\.'

E2E_PROGRAM=$PWD/build-arm64/tests/transparent-bitmap-emulated \
    E2E_ARTIFACTS_DIR=$PWD/build-arm64/e2e-artifacts build/tests/e2e/steps_test
