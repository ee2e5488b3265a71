#!/usr/bin/env bash
# Builds the program for web browsers and writes a static site of it to build-web/site/:
# index.html, the program's .js and .wasm, and its .data (the fonts). Installs what it needs
# first (emscripten, chromium, and Debian's sources of SDL2 and FreeType, which it builds for
# the browser once per version into a cache folder).
#
#   scripts/web.sh            build the site
#   scripts/web.sh --serve    build it, then serve it on 127.0.0.1 and print the address
#   scripts/web.sh --test     build it, then run the browser tests in headless Chromium (and
#                             compare it with the desktop build's window, built unless
#                             TB_SNAPSHOT_TOOL names its snapshot tool)
#   scripts/web.sh --bench    build it and the reference page, then run the load benchmark
#
# The cache folder is TB_WEB_CACHE, by default ~/.cache/transparent-bitmap/web.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=${1:---build}
case "$mode" in
--build | --serve | --test | --bench) ;;
*) echo "web: unknown option '$mode' (--serve, --test or --bench)" >&2; exit 2 ;;
esac
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

# g++ and libpng build the generators of the program's built-in data for this machine.
packages=(cmake ninja-build pkg-config g++ libpng-dev dpkg-dev python3 emscripten chromium
    fonts-liberation2 fonts-dejavu-core)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}${sudo:+ through sudo}" >&2
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
fi
# Debian's npm conflicts with the node most machines bring, so node and npm are not installed
# here. The build runs its generators under node; the tests and the benchmark need npm too.
tools=(node)
if [ "$mode" = --test ] || [ "$mode" = --bench ]; then
    tools+=(npm)
fi
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null ||
        { echo "web: $tool is needed (node 18 or later, with its npm)" >&2; exit 1; }
done

# emcc's JavaScript optimiser needs acorn, which Debian keeps with its node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
cache=${TB_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/transparent-bitmap/web}
mkdir -p "$cache"

# Debian's source packages through a sources list, package lists and archive folder of our own,
# so that the machine's own lists are left as they are. The lists are read from the machine's
# own sources, with deb-src for deb.
apt_folder=$cache/apt
apt_options=(-o Dir::Etc::SourceList="$apt_folder/sources.list"
    -o Dir::Etc::SourceParts="$apt_folder/sources.list.d" -o Dir::State::Lists="$apt_folder/lists"
    -o Dir::Cache="$apt_folder/cache")
update_source_lists() {
    mkdir -p "$apt_folder/sources.list.d" "$apt_folder/lists/partial" "$apt_folder/cache/archives/partial"
    cat >"$apt_folder/sources.list" <<'EOF'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
    apt-get "${apt_options[@]}" update -qq
}
source_version() {
    apt-cache "${apt_options[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}

# Unpacks Debian's source package $1 (its patches applied) at version $2 into folder $3.
unpack_source() {
    local package=$1 version=$2 into=$3
    mkdir -p "$into"
    # apt checks the files against the archive's signed lists; dpkg-source has no keyring to
    # check the .dsc's own signature with, and says so.
    (cd "$into" && apt-get "${apt_options[@]}" source --download-only -qq "$package=$version" >/dev/null 2>&1 &&
        dpkg-source -x ./*.dsc source >/dev/null 2>&1) ||
        { echo "web: cannot unpack Debian's source of $package $version" >&2; return 1; }
}

# FreeType for the browser, static, with none of its optional libraries: the program reads only
# plain TrueType files.
build_freetype() {
    local version=$1 prefix=$2 work
    work=$(mktemp -d)
    unpack_source freetype "$version" "$work"
    emcmake cmake -S "$work/source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$work/build" -j "$jobs" >/dev/null
    cmake --install "$work/build" >/dev/null
    rm -rf "$work"
}

# SDL2 for the browser, static. Its configuration runs some three hundred checks, each
# starting the compiler; cmake/web/sdl2_checks.cmake holds their results for the versions it
# names. For other versions every check runs, and their results are kept for the next time.
sdl_checks_for() {
    local sdl_version=$1 file
    for file in "$root/cmake/web/sdl2_checks.cmake" "$cache/sdl2_checks-$sdl_version-$emscripten_version.cmake"; do
        if [ -f "$file" ] &&
            grep -qxF "# versions: sdl2=$sdl_version emscripten=$emscripten_version" "$file"; then
            echo "$file"
            return
        fi
    done
}
write_sdl_checks() {
    local sdl_version=$1 build=$2 file
    file=$cache/sdl2_checks-$sdl_version-$emscripten_version.cmake
    {
        sed -n '1,/^# versions: /{/^# versions: /!p}' "$root/cmake/web/sdl2_checks.cmake"
        echo "# versions: sdl2=$sdl_version emscripten=$emscripten_version"
        grep -E '^(HAVE_[A-Za-z0-9_]*|LIBC_[A-Z_]*|STDC_HEADERS|COMPILER_SUPPORTS_[A-Z0-9_]*):INTERNAL=' \
            "$build/CMakeCache.txt" | sed -E 's/^([^:]*):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
    } >"$file"
    echo "web: SDL2's checks for these versions are in $file (copy it to cmake/web/sdl2_checks.cmake to keep them)" >&2
}
build_sdl() {
    local version=$1 prefix=$2 work checks
    work=$(mktemp -d)
    unpack_source libsdl2 "$version" "$work"
    checks=$(sdl_checks_for "$version")
    [ -n "$checks" ] ||
        echo "web: no SDL2 checks for SDL2 $version and emscripten $emscripten_version: running them all (minutes)" >&2
    emcmake cmake ${checks:+-C "$checks"} -S "$work/source" -B "$work/build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    [ -n "$checks" ] || write_sdl_checks "$version" "$work/build"
    cmake --build "$work/build" -j "$jobs" >/dev/null
    cmake --install "$work/build" >/dev/null
    rm -rf "$work"
}

# The prefix of Debian source package $1, built by $2 for this emscripten, once per version.
# Without the archive's lists (offline), the newest one built before is taken.
dependency() {
    local package=$1 build=$2 version prefix
    version=$(source_version "$package" 2>/dev/null || true)
    if [ -z "$version" ]; then
        prefix=$(ls -d "$cache/$package"-*-emscripten-"$emscripten_version" 2>/dev/null | sort -V | tail -1)
        [ -n "$prefix" ] && [ -f "$prefix/.built" ] && { echo "$prefix"; return; }
        echo "web: cannot find Debian's source of $package" >&2
        return 1
    fi
    prefix=$cache/$package-$version-emscripten-$emscripten_version
    if [ ! -f "$prefix/.built" ]; then
        echo "web: building $package $version for the browser into $prefix" >&2
        rm -rf "$prefix"
        "$build" "$version" "$prefix"
        touch "$prefix/.built"
    fi
    echo "$prefix"
}

update_source_lists || echo "web: Debian's source lists cannot be updated; using what was built before" >&2
freetype=$(dependency freetype build_freetype)
sdl=$(dependency libsdl2 build_sdl)

# The program and its page, with pkg-config finding the libraries built for the browser alone.
export PKG_CONFIG_LIBDIR=$sdl/lib/pkgconfig:$freetype/lib/pkgconfig
if [ ! -f build-web/build.ninja ]; then
    # The libraries' prefixes are roots of the cross build, where its searches for them look.
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DTB_WERROR=ON "-DCMAKE_FIND_ROOT_PATH=$sdl;$freetype" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
fi
cmake --build build-web -j "$jobs" | grep -vE '^\[[0-9]+/[0-9]+\] |^ninja: no work to do\.$' || true
cmake --build build-web >/dev/null # fails loudly if the first pass left anything unbuilt
echo "web: the site is in $root/build-web/site" >&2

# The browser tests' and the benchmark's one dependency, at the version and with the hashes
# its lock file names.
# Installed again only when the lock file changed since.
harness() {
    local installed=tests/web/node_modules/.installed-lock.json
    if ! cmp -s tests/web/package-lock.json "$installed" 2>/dev/null; then
        (cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
        cp tests/web/package-lock.json "$installed"
    fi
}

case "$mode" in
--serve)
    # Loopback only: the site is for this machine's browser; see README.md to publish it.
    exec python3 -u -m http.server 0 --bind 127.0.0.1 --directory build-web/site
    ;;
--test)
    harness
    # The desktop's window to compare the page with comes from the desktop build's snapshot
    # tool: TB_SNAPSHOT_TOOL where a build has it already, else the one scripts/run.sh builds.
    if [ -z "${TB_SNAPSHOT_TOOL:-}" ]; then
        scripts/setup.sh run >&2
        TB_SNAPSHOT_TOOL=$root/build-run/tools/snapshot/transparent-bitmap-snapshot
    fi
    TB_SNAPSHOT_TOOL=$(realpath "$TB_SNAPSHOT_TOOL") TB_WEB_SITE=$root/build-web/site \
        TB_WEB_FAILING_SITE=$root/build-web/tests/web/failing-site \
        TB_WEB_EXPECTED=$root/build-web/tests/web/expected_panes.js \
        node --test --test-concurrency=4 tests/web/
    ;;
--bench)
    harness
    TB_WEB_SITE=$root/build-web/site TB_WEB_REFERENCE=$root/build-web/bench/web/site \
        node bench/web/load_bench.js
    ;;
esac
