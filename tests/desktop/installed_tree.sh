#!/usr/bin/env bash
# `cmake --install` to a prefix: programs, content, desktop entry, metainfo and icons in
# their standard places, and the installed game plays from the installed content.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/klondike bin/klondike-cli share/applications/dev.zara.Klondike.desktop \
         share/metainfo/dev.zara.Klondike.metainfo.xml \
         share/icons/hicolor/scalable/apps/dev.zara.Klondike.svg \
         share/icons/hicolor/48x48/apps/dev.zara.Klondike.png \
         share/icons/hicolor/512x512/apps/dev.zara.Klondike.png \
         share/klondike/GameBundles share/klondike/levels/level_info.json; do
  [ -e "$prefix/$f" ] || { echo "FAIL: $f is not installed"; exit 1; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# No --assets-dir: the program finds share/klondike beside its own bin/.
"$prefix/bin/klondike" --offscreen --table --seed 7 --frames 60 --data-dir "$home/data" \
  --screenshot "$home/shot.png" >"$home/log" 2>&1 || { cat "$home/log"; echo "FAIL: installed game"; exit 1; }
[ -s "$home/shot.png" ] || { echo "FAIL: no picture from the installed game"; exit 1; }
if grep -q "$build/share" "$home/log"; then echo "FAIL: the installed game read the build tree"; exit 1; fi
echo "1 passed, 0 failed"
