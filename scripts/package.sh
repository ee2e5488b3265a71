#!/usr/bin/env bash
# Installs what building the package needs, builds the program as a release with Debian's
# hardening flags (into build-package) and makes its Debian package there. Install it with
#
#   sudo apt install ./build-package/transparent-bitmap_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package >&2
cd build-package
cpack -G DEB >&2
ls "$PWD"/transparent-bitmap_*.deb
