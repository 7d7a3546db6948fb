#!/usr/bin/env bash
# The .deb holds the installed tree under /usr and depends on the libraries the game links
# or loads.
set -euo pipefail
build=$1
out=$2
rm -rf "$out" && mkdir -p "$out"
(cd "$out" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null)
deb=$(ls "$out"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer libcurl4 libsqlite3 libzip fonts-noto-core; do
  grep -q "$lib" <<<"$depends" || { echo "FAIL: no dependency on $lib"; exit 1; }
done
files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/klondike ./usr/share/applications/dev.zara.Klondike.desktop \
         ./usr/share/klondike/GameBundles/; do
  grep -q " $f" <<<"$files" || { echo "FAIL: $f is not in the package"; exit 1; }
done
echo "1 passed, 0 failed"
