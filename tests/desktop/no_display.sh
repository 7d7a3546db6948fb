#!/usr/bin/env bash
# Without a display and without --offscreen: one clear message and exit code 1.
set -uo pipefail
game=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# A session's runtime folder, as a desktop login has one (else a display library complains).
mkdir -m 700 "$home/run"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$home/run" \
      "$game" --data-dir "$home/data" --cache-dir "$home/cache" 2>&1)
code=$?
echo "$out"
[ "$code" -eq 1 ] || { echo "FAIL: exit code $code, not 1"; exit 1; }
errors=$(grep -c "error" <<<"$out")
[ "$errors" -eq 1 ] || { echo "FAIL: $errors error lines, not one"; exit 1; }
grep -q "no display" <<<"$out" || { echo "FAIL: the message does not say there is no display"; exit 1; }
echo "1 passed, 0 failed"
