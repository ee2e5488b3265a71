#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing), then
# configures and builds one build tree. Idempotent, and quick when nothing changed.
#
#   scripts/setup.sh [default|asan|fuzz|release]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
    libsdl2-dev libx11-dev libxtst-dev libfreetype-dev libfontconfig-dev libpng-dev
    fonts-liberation2 fonts-dejavu-core
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-xserver-utils openbox valgrind
    weston libdecor-0-plugin-1-cairo
)

install_missing_packages() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: installing ${missing[*]} through sudo" >&2
        sudo=(sudo)
    else
        echo "setup: installing ${missing[*]}" >&2
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

configure_and_build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    fi
    cmake --build "$dir" -- -k 0 | grep -vE '^\[[0-9]+/[0-9]+\] |^ninja: no work to do\.$' || true
    cmake --build "$dir" >/dev/null # fails loudly if the first pass left anything unbuilt
}

install_missing_packages
case "${1:-default}" in
default) configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo ;;
asan) configure_and_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER=clang++ ;;
fuzz) configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ ;;
release) configure_and_build build-release -DCMAKE_BUILD_TYPE=Release -DTB_TESTS=OFF ;;
*) echo "setup: unknown build '$1'" >&2; exit 2 ;;
esac
