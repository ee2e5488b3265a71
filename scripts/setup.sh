#!/usr/bin/env bash
# Installs the Debian packages a build needs (only those missing), then configures and builds
# one build tree. Idempotent, and quick when nothing changed.
#
#   scripts/setup.sh [run|package|default|asan|fuzz|release|arm64]
#
# run builds only the program; package installs what makes its Debian package (the tools and
# the build-dependencies debian/control names: scripts/package.sh builds it); the others build
# the tests and the benchmarks too. arm64 cross-builds the program and its unit suites for
# arm64 (into build-arm64), to be run under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."

# Building and running the program.
run_packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev libpng-dev
    libwayland-dev wayland-protocols libxkbcommon-dev libxcursor-dev
    fonts-liberation2 fonts-dejavu-core
)
# Making the Debian package, besides the build-dependencies that debian/control names.
package_packages=(build-essential dpkg-dev debhelper)
# The tests, the sanitizer and fuzz builds, the benchmarks and the package's validators; the
# arm64 cross compiler and emulator, and emscripten, check the graphics layer's arm64 and
# WebAssembly row loops. The sanitizer runtime of the installed clang is added by
# sanitizer_runtime_package.
test_packages=(
    clang libxtst-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-xserver-utils openbox valgrind fontconfig
    weston x11-xkb-utils
    desktop-file-utils appstream lintian file
    crossbuild-essential-arm64 qemu-user-static emscripten
)

# Building for arm64 beside the machine's own architecture: Debian's cross compiler, the
# arm64 builds of the libraries (multiarch puts them beside the machine's own, in
# /usr/lib/aarch64-linux-gnu), the pkg-config that reads theirs, and qemu to run the result.
arm64_packages=(
    crossbuild-essential-arm64 qemu-user-static pkgconf:arm64
    libsdl2-dev:arm64 libx11-dev:arm64 libxtst-dev:arm64 libfreetype-dev:arm64
    libfontconfig-dev:arm64 libpng-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
    libwayland-dev:arm64 libxkbcommon-dev:arm64 libxcursor-dev:arm64
)

# The Debian package of clang's sanitizer runtime has the compiler's major version in its
# name; before Debian 12 the runtime came with clang itself, and there is none to add.
sanitizer_runtime_package() {
    local major package
    major=$(clang -dumpversion | cut -d. -f1)
    package=libclang-rt-$major-dev
    if apt-cache show "$package" >/dev/null 2>&1; then
        echo "$package"
    fi
}

# Other installations may be running on the same machine: wait for them rather than fail.
apt_options=(-o DPkg::Lock::Timeout=600)

install_missing_packages() {
    local missing=()
    for package in "$@"; do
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
    "${sudo[@]}" apt-get "${apt_options[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_options[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}

# The build-dependencies of the Debian package, as a builder installs them from debian/control;
# with an architecture, those of a cross build for it.
install_build_dependencies() {
    local host=${1:-}
    dpkg-checkbuilddeps ${host:+-a "$host"} >/dev/null 2>&1 && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "setup: installing the build-dependencies of debian/control${host:+ for $host}${sudo:+ through sudo}" >&2
    "${sudo[@]}" apt-get "${apt_options[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_options[@]}" build-dep -y -qq \
        --no-install-recommends ${host:+--host-architecture "$host"} ./ >/dev/null
}

# dpkg installs packages of arm64 beside the machine's own once it knows the architecture;
# install_missing_packages then reads its package lists.
add_arm64_architecture() {
    dpkg --print-foreign-architectures | grep -qx arm64 && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "setup: adding the arm64 architecture to dpkg${sudo:+ through sudo}" >&2
    "${sudo[@]}" dpkg --add-architecture arm64
}

# Whether the tree in $1 is configured with each option -DNAME=VALUE that follows (the
# compiler's name aside, which CMake keeps as a full path).
configured_with() {
    local dir=$1 option name
    shift
    [ -f "$dir/build.ninja" ] || return 1
    for option in "$@"; do
        name=${option#-D}
        name=${name%%=*}
        [ "$name" = CMAKE_CXX_COMPILER ] && continue
        [ "$(sed -n "s/^$name:[A-Z]*=//p" "$dir/CMakeCache.txt")" = "${option#*=}" ] || return 1
    done
}

configure_and_build() {
    local dir=$1
    shift
    if ! configured_with "$dir" "$@"; then
        cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    fi
    cmake --build "$dir" -- -k 0 | grep -vE '^\[[0-9]+/[0-9]+\] |^ninja: no work to do\.$' || true
    cmake --build "$dir" >/dev/null # fails loudly if the first pass left anything unbuilt
}

build=${1:-default}
case "$build" in
run) install_missing_packages "${run_packages[@]}" ;;
package)
    install_missing_packages "${package_packages[@]}"
    install_build_dependencies
    exit 0
    ;;
default | asan | fuzz | release)
    install_missing_packages "${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}"
    install_missing_packages $(sanitizer_runtime_package)
    install_build_dependencies
    ;;
arm64)
    add_arm64_architecture
    install_missing_packages "${run_packages[@]}" "${package_packages[@]}" "${arm64_packages[@]}"
    install_build_dependencies arm64
    ;;
*) echo "setup: unknown build '$build'" >&2; exit 2 ;;
esac

# The project's own builds make warnings errors; a packager's plain cmake does not, nor does
# the Debian package, which debian/rules builds with the distribution's flags.
case "$build" in
run) configure_and_build build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DTB_WERROR=ON ;;
default) configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DTB_WERROR=ON ;;
asan) configure_and_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_SANITIZE=ON \
    -DTB_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ ;;
fuzz) configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_FUZZ=ON \
    -DTB_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ ;;
arm64) configure_and_build build-arm64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-arm64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTB_DEVELOPER_TOOLS=OFF -DTB_WERROR=ON ;;
release) configure_and_build build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DTB_BENCH=ON -DTB_WERROR=ON ;;
esac
