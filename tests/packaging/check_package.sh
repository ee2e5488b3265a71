#!/usr/bin/env bash
# The Debian package of a build tree, checked as a packager and a user check it, without
# installing anything into this machine's own system.
#
#   check_package.sh make FOLDER CPACK CONFIG   makes the package into FOLDER with CPack and
#                                               unpacks it into FOLDER/root
#   check_package.sh CHECK FOLDER               one check of that package: resolves, contents,
#                                               validators or lintian
set -euo pipefail
check=$1
folder=$2
root=$folder/root
package=/usr/share/doc/transparent-bitmap

fail() {
    echo "package: $*" >&2
    exit 1
}

the_deb() {
    local debs=("$folder"/transparent-bitmap_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $folder: ${debs[*]}"
    echo "${debs[0]}"
}

make_package() {
    local cpack=$1 config=$2
    rm -rf "$folder"
    "$cpack" -G DEB --config "$config" -B "$folder"
    dpkg-deb -x "$(the_deb)" "$root"
}

# apt resolves the dependencies dpkg-shlibdeps wrote against the archive, as an install would.
resolves() {
    local output
    output=$(apt-get install --simulate -o Debug::NoLocking=1 "$(the_deb)" 2>&1) ||
        fail "apt-get cannot install it:"$'\n'"$output"
    echo "$output"
    grep -qE '^Inst transparent-bitmap |transparent-bitmap is already the newest' <<<"$output" ||
        fail "apt-get does not say it would install it"
}

# file(1)'s description of each file the package must hold.
contents() {
    local expected=(
        "usr/bin/transparent-bitmap|ELF 64-bit LSB (pie )?executable.*, stripped$"
        "usr/share/applications/transparent-bitmap.desktop|text"
        "usr/share/metainfo/example.transparent_bitmap.TransparentBitmap.metainfo.xml|XML"
        "usr/share/man/man1/transparent-bitmap.1.gz|gzip compressed data, max compression"
        "${package#/}/copyright|text"
        "${package#/}/changelog.gz|gzip compressed data, max compression"
    )
    for size in 16 32 48 64 128 256; do
        expected+=("usr/share/icons/hicolor/${size}x$size/apps/transparent-bitmap.png|PNG image data, $size x $size, 8-bit/color RGBA")
    done
    local entry path description
    for entry in "${expected[@]}"; do
        path=$root/${entry%%|*}
        [ -f "$path" ] || fail "no ${entry%%|*}"
        description=$(file -b "$path")
        grep -qE "${entry#*|}" <<<"$description" || fail "${entry%%|*} is '$description'"
    done
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
        "$root$package/copyright" || fail "the copyright file is not in Debian's format"
    local manual
    manual=$(zcat "$root/usr/share/man/man1/transparent-bitmap.1.gz")
    for option in help version; do
        grep -qF ".B \\-\\-$option" <<<"$manual" || fail "the manual page does not document --$option"
    done
    "$root/usr/bin/transparent-bitmap" --version | grep -qx 'transparent-bitmap [0-9.]*' ||
        fail "the packaged program does not answer --version"
    echo "package: every file is in place"
}

validators() {
    local output
    output=$(desktop-file-validate "$root/usr/share/applications/transparent-bitmap.desktop" 2>&1) ||
        fail "desktop-file-validate:"$'\n'"$output"
    [ -z "$output" ] || fail "desktop-file-validate has remarks:"$'\n'"$output"
    appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml ||
        fail "appstreamcli validate fails"
}

# Warnings are shown and allowed; an error, or lintian failing to run, fails.
lintian_errors() {
    lintian --fail-on error --tag-display-limit 0 --info "$(the_deb)" || fail "lintian fails"
}

case $check in
make) make_package "$3" "$4" ;;
resolves) resolves ;;
contents) contents ;;
validators) validators ;;
lintian) lintian_errors ;;
*) fail "unknown check '$check'" ;;
esac
