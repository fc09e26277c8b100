#!/bin/sh
# Checks the desktop install of a built tree: `cmake --install` into a scratch prefix puts the
# program, its content, the desktop entry, the icons and the AppStream metadata in place, the
# entry and the metadata validate, and the installed program runs from its own folder's content;
# then the Debian package made by cpack holds the same and runs once unpacked.
#   tools/check-install.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
id=org.doubletake.doubletake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "check-install: $*" >&2; exit 1; }

# An installed tree under $1: files in place, entries valid, the program runs on its content.
check_tree() {
    root=$1 prefix=$2
    for f in games/doubletake share/games/doubletake/sprites.txt \
             share/games/doubletake/levels/catalogue.txt share/applications/$id.desktop \
             share/metainfo/$id.metainfo.xml share/icons/hicolor/256x256/apps/doubletake.png \
             share/icons/hicolor/48x48/apps/doubletake.png; do
        [ -e "$root/$f" ] || fail "$root: $f is missing"
    done
    grep -qx "Exec=$prefix/games/doubletake" "$root/share/applications/$id.desktop" ||
        fail "the desktop entry does not start $prefix/games/doubletake"
    grep -qx "Icon=doubletake" "$root/share/applications/$id.desktop" || fail "no icon named"
    desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop entry invalid"
    appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
        { cat "$work/as.log"; fail "AppStream metadata invalid"; }

    # The program reaches the start screen on the installed content...
    mkdir -p "$work/save"
    printf 'wait 3s\nexpect screen rStart\n' >"$work/s.txt"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/games/doubletake" --headless \
        --network off --save-dir "$work/save" --script "$work/s.txt" ||
        fail "the installed program did not reach the start screen"
    # ...and it is that content it reads: without its catalogue it says so, by that path.
    mv "$root/share/games/doubletake/levels/catalogue.txt" "$work/catalogue.txt"
    if SDL_VIDEODRIVER=dummy "$root/games/doubletake" --headless --save-dir "$work/save" \
        2>"$work/err"; then
        fail "the installed program ran without its catalogue"
    fi
    mv "$work/catalogue.txt" "$root/share/games/doubletake/levels/catalogue.txt"
    grep -q "$root/share/games/doubletake/levels/catalogue.txt" "$work/err" ||
        fail "the installed program does not read its own content: $(cat "$work/err")"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix" "$work/prefix"

cpack --config "$build/CPackConfig.cmake" -B "$work/package" -G DEB \
    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >/dev/null
deb=$(ls "$work"/package/doubletake_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
for lib in libsdl2-2.0-0 libvorbisfile3 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libcurl4; do
    echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib: $depends"
done
# libcurl is opened with the first request, so the program does not link it, and the package
# names it itself.
dpkg-deb --field "$deb" Depends | grep -q 'libcurl4 (>= 7.85.0)' || fail "the package does not depend on libcurl"
dpkg-deb -x "$deb" "$work/root"
if readelf -d "$work/root/usr/games/doubletake" | grep NEEDED | grep -q libcurl; then
    fail "the program links libcurl; it should open it with the first request"
fi
if readelf -d "$work/root/usr/games/doubletake" | grep NEEDED | grep -q libSDL2_ttf; then
    fail "the program links SDL_ttf; it should open it with the first text"
fi
if readelf -d "$work/root/usr/games/doubletake" | grep NEEDED | grep -q libSDL2_image; then
    fail "the program links SDL_image; it should open it with the first PNG or JPEG"
fi
check_tree "$work/root/usr" "/usr"
echo "check-install: install and Debian package ok"
