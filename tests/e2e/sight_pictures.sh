#!/usr/bin/env bash
# A sight's picture kept by the player: level 0 won, the victory dialog's sight button opens
# the details view with its one-time wallpaper hint; save writes the picture into the
# pictures folder the desktop names, the wallpaper (no GNOME here) keeps the same file.
# A second visit shows no hint; on GNOME the wallpaper asks its background setting.
# Pictures of the view in portrait and landscape are left.
game=$1
levels=$2
out=$3
source "$(dirname "$0")/common.sh"
stored_solution "$levels" 0
mkdir -p "$data/config"
printf 'XDG_PICTURES_DIR="%s"\n' "$data/pics" >"$data/config/user-dirs.dirs"
export XDG_CONFIG_HOME=$data/config
unset XDG_CURRENT_DESKTOP

details="$moves wait:5 button:SightInfoBtn"
report=$(run_game --level 0 --table --report --screenshot "$out/sight_details_portrait.png" \
  --play "$details button:guideBtn button:saveBtn button:setWallpaperBtn button:confirmBtn" | tail -1)
echo "$report"
picture="$data/pics/klondike/Lantern Quay.jpg"
report_has "$report" '"sightdetailsdialog"' "\"saved\":[\"$picture\"]" \
  || fail "the picture was not saved once into the pictures folder"
[ "$(head -c 3 "$picture" | od -An -tx1 | tr -d ' ')" = ffd8ff ] || fail "$picture is no JPEG"
[ -z "$(find "$data/pics" -name '*.tmp*')" ] || fail "a temporary file was left behind"

size=960x540
again=$(run_game --level 0 --table --report --screenshot "$out/sight_details_landscape.png" \
  --play "$details" | tail -1)
report_has "$again" '"sightdetailsdialog"' '"saveBtn"' || fail "the details view did not open: $again"
if report_has "$again" '"guideBtn"'; then fail "the wallpaper hint showed a second time"; fi

# On GNOME the wallpaper goes through its background setting, the file's address as one
# argument (a stand-in gsettings on the PATH writes down what it was given).
mkdir -p "$data/bin"
printf '#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done >>"%s"\n' "$data/gsettings.args" \
  >"$data/bin/gsettings"
chmod +x "$data/bin/gsettings"
PATH="$data/bin:$PATH" XDG_CURRENT_DESKTOP=ubuntu:GNOME run_game --level 0 --table \
  --play "$details button:setWallpaperBtn button:confirmBtn wait:1" >/dev/null 2>&1
for _ in $(seq 100); do [ -s "$data/gsettings.args" ] && break; sleep 0.1; done
grep -qxF "'file://$data/pics/klondike/Lantern%20Quay.jpg'" "$data/gsettings.args" &&
  grep -qx picture-uri "$data/gsettings.args" ||
  fail "GNOME was not asked for the picture: $(cat "$data/gsettings.args" 2>/dev/null)"
