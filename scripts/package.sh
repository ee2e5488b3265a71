#!/usr/bin/env bash
# Makes the Debian source package and the binary package with its debug symbols, as a
# distribution's builder makes them: dpkg-buildpackage, after the build-dependencies that
# debian/control names are installed. Into FOLDER, build-package unless given; for another
# architecture than the machine's with ARCHITECTURE (arm64, whose build-dependencies
# scripts/setup.sh arm64 installs), cross-built:
#
#   scripts/package.sh [FOLDER [ARCHITECTURE]]
#   sudo apt install ./build-package/transparent-bitmap_*.deb
#
# The sources are the working tree's files that git tracks or would track, as they are,
# copied to FOLDER/transparent-bitmap-VERSION: the build leaves the tree itself alone. FOLDER
# must lie outside the tree or in one of its build trees (build*/). Prints
# the path of the .changes file, which names every file made.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-build-package}")
host=${2:-}
scripts/setup.sh package

version=$(dpkg-parsechangelog -S Version)
tree=$folder/transparent-bitmap-$version
rm -rf "$tree"
rm -f "$folder"/transparent-bitmap[_-]*
mkdir -p "$tree"
# Outside a git clone (an unpacked source package), everything but the build trees.
source_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard
    else
        find . -path './build*' -prune -o \( -type f -o -type l \) -printf '%P\0'
    fi
}
source_files |
    while IFS= read -r -d '' file; do
        [ -e "$file" ] && printf '%s\0' "$file"
    done |
    tar --null --files-from=- -cf - | tar -xf - -C "$tree"

# Debian's builders give every job a processor unless told otherwise; a shared machine's
# CMAKE_BUILD_PARALLEL_LEVEL says how many are ours.
# debhelper warns that a cross build's tests could not run; the package runs none.
if [ -n "$host" ]; then
    export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}"
fi
(cd "$tree" && dpkg-buildpackage -us -uc ${host:+--host-arch "$host"} --jobs-try="${CMAKE_BUILD_PARALLEL_LEVEL:-auto}") >&2
ls "$folder"/transparent-bitmap_"$version"_*.changes
