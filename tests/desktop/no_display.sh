#!/usr/bin/env bash
# Without a display and without --offscreen: one clear message and exit code 1.
set -uo pipefail
game=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# With a session's runtime folder, as a desktop login has one, and without (a remote shell).
mkdir -m 700 "$home/run"
for runtime in "XDG_RUNTIME_DIR=$home/run" "-u XDG_RUNTIME_DIR"; do
  # shellcheck disable=SC2086  # the option is two words or one assignment
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $runtime SDL_AUDIODRIVER=dummy \
        "$game" --data-dir "$home/data" --cache-dir "$home/cache" 2>&1)
  code=$?
  echo "$runtime: $out"
  [ "$code" -eq 1 ] || { echo "FAIL: exit code $code, not 1"; exit 1; }
  errors=$(grep -c "error" <<<"$out")
  [ "$errors" -eq 1 ] || { echo "FAIL: $errors error lines, not one"; exit 1; }
  grep -q "no display" <<<"$out" || { echo "FAIL: the message does not say there is no display"; exit 1; }
done
echo "2 passed, 0 failed"
