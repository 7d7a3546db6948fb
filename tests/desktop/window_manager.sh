#!/usr/bin/env bash
# The window under a real window manager (an X server in memory, openbox): it opens at the
# default size fitted to a 1366x768 screen, a drag below the minimum is set back, F11 goes
# full screen and back, and the place it was left at holds over two starts. Skipped (77)
# without Xvfb, openbox or xdotool.
set -uo pipefail
game=$1
for tool in Xvfb openbox xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
home=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A display number nobody uses.
for display in $(seq 90 140); do [ -e "/tmp/.X11-unix/X$display" ] || break; done
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1

game_pid=0
window=""
start() {
  SDL_AUDIODRIVER=dummy "$game" --data-dir "$home/data" --cache-dir "$home/cache" \
    >"$home/log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window"
  sleep 1
}
geometry() { xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
  /Width:/{w=$2} /Height:/{h=$2} END{print x","y" "w"x"h}'; }
size() { geometry | cut -d' ' -f2; }
# Waits (up to 10 s on a loaded machine) until the window's size, or "place size", is that.
settles_at() {
  local want=$1 got
  for _ in $(seq 100); do
    if [[ "$want" == *,* ]]; then got=$(geometry); else got=$(size); fi
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  echo "$got"
  return 1
}
quit() {
  xdotool windowactivate --sync "$window" key alt+F4
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "the window's close did not end the game"
}

start
got=$(settles_at 388x691) || fail "default size $got, not 388x691 (90 % of the height, portrait)"
xdotool windowsize "$window" 100 80
sleep 0.5
got=$(settles_at 360x360) || fail "made $got below the 360x360 minimum"
xdotool windowactivate --sync "$window" key F11
got=$(settles_at 1366x768) || fail "F11 gave $got, not the whole screen"
xdotool key F11
got=$(settles_at 360x360) || fail "F11 again gave $got, not the window as it was"
xdotool windowsize "$window" 600 500 windowmove "$window" 300 100
settles_at 600x500 >/dev/null || fail "the window did not take 600x500"
sleep 0.5
left=$(geometry)
quit
for run in 1 2; do
  start
  got=$(settles_at "$left") || fail "start $run opened at $got, not where it was left ($left)"
  quit
done
echo "5 passed, 0 failed"
