#!/usr/bin/env bash
# The Debian packages that scripts/package.sh made into FOLDER, checked as a packager and a
# user check them, without installing anything into this machine's own system.
#
#   check_package.sh CHECK FOLDER APPLICATION_ID
#
# CHECK is one of: unpack (into FOLDER/root, which the others read), made, resolves,
# contents, validators, lintian, hardening, libraries, flags. With no package in FOLDER each check is skipped
# (exit code 77): scripts/test.sh makes it first, a plain ctest run does not.
set -euo pipefail
check=$1
folder=$2
application_id=${3:?the application id is the third argument}
root=$folder/root
package=/usr/share/doc/transparent-bitmap
program=$root/usr/bin/transparent-bitmap

fail() {
    echo "package: $*" >&2
    exit 1
}

the_one() {
    local matches=("$folder"/$1)
    [ ${#matches[@]} -eq 1 ] && [ -f "${matches[0]}" ] || fail "not one $1 in $folder: ${matches[*]}"
    echo "${matches[0]}"
}

changes_files=("$folder"/transparent-bitmap_*.changes)
if [ ! -f "${changes_files[0]}" ]; then
    echo "package: no package in $folder; scripts/package.sh $folder makes it" >&2
    exit 77
fi
changes=$(the_one 'transparent-bitmap_*.changes')
deb=$(the_one 'transparent-bitmap_*_*.deb')

# A package built for another architecture (scripts/test_arm64.sh) runs its program through
# qemu's user mode, with that architecture's loader and libraries from the machine's multiarch
# folders.
run_program=("$program")
architecture=$(dpkg-deb -f "$deb" Architecture)
if [ "$architecture" != "$(dpkg --print-architecture)" ]; then
    cpu=$(dpkg-architecture -a "$architecture" -q DEB_HOST_GNU_CPU 2>/dev/null)
    run_program=("qemu-$cpu-static" -L / "$program")
fi

unpack() {
    rm -rf "$root"
    dpkg-deb -x "$deb" "$root"
}

# One build made the source package, the binary package and its debug symbols, and the
# debug symbols are those of the packaged program.
made() {
    local files
    files=$(sed -n '/^Files:/,/^[^ ]/p' "$changes")
    for name in '_[^ ]*\.dsc' '_[^ ]*\.tar\.xz' '_[^ ]*_[a-z0-9]*\.deb' '-dbgsym_[^ ]*\.deb'; do
        grep -qE " transparent-bitmap$name\$" <<<"$files" || fail "$changes names no transparent-bitmap$name"
    done
    grep -qE '^Architecture: source ' "$changes" || fail "$changes holds no source package"
    local id debug
    id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
    [ -n "$id" ] || fail "the packaged program has no build id"
    debug=$(mktemp -d)
    trap 'rm -rf "$debug"' RETURN
    dpkg-deb -x "$(the_one 'transparent-bitmap-dbgsym_*.deb')" "$debug"
    [ -f "$debug/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
        fail "the debug symbols package has nothing for build id $id"
}

# apt resolves the dependencies dpkg-shlibdeps wrote against the archive, as an install would.
resolves() {
    local output
    output=$(apt-get install --simulate -o Debug::NoLocking=1 "$deb" 2>&1) ||
        fail "apt-get cannot install it:"$'\n'"$output"
    echo "$output"
    # apt names a package of another architecture than the machine's with it (name:arm64).
    grep -qE '^Inst transparent-bitmap(:[a-z0-9]+)? |transparent-bitmap is already the newest' <<<"$output" ||
        fail "apt-get does not say it would install it"
}

# file(1)'s description of each file the package must hold.
contents() {
    local expected=(
        "usr/bin/transparent-bitmap|ELF 64-bit LSB (pie )?executable.*, stripped$"
        "usr/share/applications/$application_id.desktop|text"
        "usr/share/metainfo/$application_id.metainfo.xml|XML"
        "usr/share/man/man1/transparent-bitmap.1.gz|gzip compressed data, max compression"
        "${package#/}/copyright|text"
        "${package#/}/changelog.gz|gzip compressed data, max compression"
    )
    for size in 16 32 48 64 128 256; do
        expected+=("usr/share/icons/hicolor/${size}x$size/apps/$application_id.png|PNG image data, $size x $size, 8-bit/color RGBA")
    done
    local entry path description
    for entry in "${expected[@]}"; do
        path=$root/${entry%%|*}
        [ -f "$path" ] || fail "no ${entry%%|*}"
        description=$(file -b "$path")
        grep -qE "${entry#*|}" <<<"$description" || fail "${entry%%|*} is '$description'"
    done
    grep -qx "Icon=$application_id" "$root/usr/share/applications/$application_id.desktop" ||
        fail "the desktop file does not name the icon after the application id"
    grep -qF "<launchable type=\"desktop-id\">$application_id.desktop</launchable>" \
        "$root/usr/share/metainfo/$application_id.metainfo.xml" ||
        fail "the AppStream description does not launch the desktop file"
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
        "$root$package/copyright" || fail "the copyright file is not in Debian's format"
    local manual
    manual=$(zcat "$root/usr/share/man/man1/transparent-bitmap.1.gz")
    for option in help version; do
        grep -qF ".B \\-\\-$option" <<<"$manual" || fail "the manual page does not document --$option"
    done
    "${run_program[@]}" --version | grep -qx 'transparent-bitmap [0-9.]*' ||
        fail "the packaged program does not answer --version"
    echo "package: every file is in place"
}

validators() {
    local output
    output=$(desktop-file-validate "$root/usr/share/applications/$application_id.desktop" 2>&1) ||
        fail "desktop-file-validate:"$'\n'"$output"
    [ -z "$output" ] || fail "desktop-file-validate has remarks:"$'\n'"$output"
    appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml ||
        fail "appstreamcli validate fails"
}

# The source and the binary packages at lintian's pedantic level: an error or a warning
# fails; what it only reports is shown.
lintian_tags() {
    lintian --pedantic --display-info --fail-on error,warning --tag-display-limit 0 "$changes" ||
        fail "lintian fails"
}

# What the distribution's hardening flags make of the program: a position-independent
# executable, its relocations all done at start (BIND_NOW) so that the whole of its
# relocation-read-only segment is made read-only (full RELRO).
hardening() {
    local dynamic segments
    dynamic=$(readelf -dW "$program")
    segments=$(readelf -lW "$program")
    grep -qE '\(FLAGS\) +BIND_NOW' <<<"$dynamic" || fail "no BIND_NOW:"$'\n'"$dynamic"
    grep -qE '\(FLAGS_1\) +Flags:.* NOW' <<<"$dynamic" || fail "FLAGS_1 has no NOW"
    grep -qE '\(FLAGS_1\) +Flags:.* PIE' <<<"$dynamic" || fail "FLAGS_1 has no PIE"
    grep -qE '^Elf file type is DYN ' <<<"$segments" || fail "not position-independent"
    grep -qE '^ +GNU_RELRO ' <<<"$segments" || fail "no RELRO segment"
}

# The C++ library and the compiler's runtime are the distribution's shared ones, which its
# security updates reach, and the package depends on the packages that hold them.
libraries() {
    local dynamic depends
    dynamic=$(readelf -dW "$program")
    for library in libstdc++.so.6 libgcc_s.so.1; do
        grep -qF "Shared library: [$library]" <<<"$dynamic" || fail "the program does not link $library"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    for dependency in libstdc++6 libgcc-s1; do
        tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$dependency" ||
            fail "Depends has no $dependency: $depends"
    done
}

# The flags each unit of the program was compiled with, as the debug symbols record them: the
# distribution's (-O2, the stack protector) everywhere, and no build type's of CMake after them,
# which would put its -O3 on the program's own entry too. Units that choose -O3 for themselves
# (the graphics layer's row loops) may.
flags() {
    local debug units
    debug=$(mktemp -d)
    trap 'rm -rf "$debug"' RETURN
    dpkg-deb -x "$(the_one 'transparent-bitmap-dbgsym_*.deb')" "$debug"
    units=$(find "$debug/usr/lib/debug" -name '*.debug' -exec readelf --debug-dump=info {} \; 2>/dev/null |
        awk '/DW_AT_producer/ { sub(/.*DW_AT_producer *: *(\(indirect string[^)]*\): *)?/, "");
                                producer = $0; named = 0; next }
             /DW_AT_name/ && !named { sub(/.*DW_AT_name *: *(\(indirect[^)]*\): *)?/, "");
                                      print $0 "|" producer; named = 1 }' | grep 'src/')
    [ -n "$units" ] || fail "the debug symbols name no unit of the program"
    local unit
    while IFS= read -r unit; do
        for flag in -O2 -fstack-protector-strong; do
            grep -qE " $flag( |$)" <<<"${unit#*|}" || fail "${unit%%|*} was compiled without $flag: ${unit#*|}"
        done
    done <<<"$units"
    grep -E '(^|/)src/app/main\.cpp\|' <<<"$units" | grep -qvE ' -O3( |$)' ||
        fail "src/app/main.cpp was not compiled with the distribution's -O2 alone:"$'\n'"$(grep main.cpp <<<"$units")"
}

case $check in
unpack) unpack ;;
made) made ;;
resolves) resolves ;;
contents) contents ;;
validators) validators ;;
lintian) lintian_tags ;;
hardening) hardening ;;
libraries) libraries ;;
flags) flags ;;
*) fail "unknown check '$check'" ;;
esac
