#!/usr/bin/env bash
# Builds the program and its unit suites for arm64 (into build-arm64) and runs the suites under
# qemu; then the four steps end to end: the arm64 program, through qemu, on an Xvfb of the
# machine's own, clicked and read back by the machine's own end-to-end test, which comes from
# build/ (scripts/setup.sh default makes it). Last, the arm64 Debian package, cross-built as a
# distribution's builder makes it, checked as the machine's own package is, and its program
# through the same four steps.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh arm64

ctest --test-dir build-arm64 --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"

# four_steps LAUNCHER ARTIFACTS: the machine's own end-to-end steps test, with LAUNCHER as the
# program.
[ -x build/tests/e2e/steps_test ] || scripts/setup.sh default
four_steps() {
    E2E_PROGRAM=$1 E2E_ARTIFACTS_DIR=$2 build/tests/e2e/steps_test
}
four_steps "$PWD/build-arm64/tests/transparent-bitmap-emulated" "$PWD/build-arm64/e2e-artifacts"

package=$PWD/build-arm64/package
scripts/package.sh "$package" arm64 >/dev/null
application_id=$(sed -n 's/.*application_id\[\] = "\([^"]*\)".*/\1/p' src/app/application_id.h)
for check in unpack made resolves contents validators lintian hardening libraries flags; do
    tests/packaging/check_package.sh "$check" "$package" "$application_id"
done
launcher=$package/transparent-bitmap-emulated
printf '#!/bin/sh\nexec qemu-aarch64-static -L / "%s" "$@"\n' \
    "$package/root/usr/bin/transparent-bitmap" >"$launcher"
chmod +x "$launcher"
four_steps "$launcher" "$package/e2e-artifacts"
