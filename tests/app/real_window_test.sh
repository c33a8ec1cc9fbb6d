#!/usr/bin/env bash
# Plays in a real window on a virtual display, as a player would: start the machine screen,
# click the spin button and check the bet left the stored balance, spin again with the Space key,
# resize the window (and try to make it smaller than the game allows), close the window and
# expect a clean exit.
#   real_window_test.sh SLOTS CLOSE_WINDOW
set -euo pipefail
slots=$1
close_window=$2

source "$(dirname "$0")/virtual_display.sh"
begin_window_test real_window_test

start_virtual_display

"$slots" --scene GameScene --theme 1 --data-dir "$work" --software \
  --print-object-position SpinBtn >"$work/game.out" 2>&1 &
game_pid=$!

window=$(wait_for_game_window)
position=$(wait_for_object_position "$work/game.out" SpinBtn)
read -r x y <<<"$position"
echo "real_window_test: clicking the spin button at $x,$y"
xdotool mousemove --window "$window" "$x" "$y" click 1

money() {
  sqlite3 "file:$work/prefs.sqlite3?mode=ro" \
    "SELECT value FROM prefs WHERE key = 'GameMoneyForSlot';" 2>/dev/null || true
}

# The bet (10 lines x 100) leaves the balance at once; nothing can be won before the reels stop.
sleep 2
[ "$(money)" = "99000" ] || fail "after the click the stored balance is '$(money)', expected 99000"

# Let the spin finish (the last reel stops 4 s in, the result is read 1.08 s later). A win only
# adds to the balance.
sleep 5
after=$(money)
[ -n "$after" ] && [ "$after" -ge 99000 ] || fail "after the spin the stored balance is '$after'"
echo "real_window_test: balance $after after the spin"

# Space spins as the button does, once the machine is idle again (a win is counted up first).
sleep 4
xdotool windowfocus --sync "$window" key space
sleep 2
[ "$(money)" = "$((after - 1000))" ] ||
  fail "after Space the stored balance is '$(money)', expected $((after - 1000))"
echo "real_window_test: Space spun, balance $(money)"
sleep 6

size() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: \([0-9]*\)x\([0-9]*\)$/\1 \2/p'; }
xdotool windowsize "$window" 900 700
sleep 1
[ "$(size)" = "900 700" ] || fail "the window is $(size) after a resize to 900x700"
xdotool windowsize "$window" 400 300
sleep 1
read -r w h <<<"$(size)"
[ "$w" -ge 800 ] && [ "$h" -ge 600 ] || fail "the window shrank to ${w}x${h}, below 800x600"
echo "real_window_test: resized to 900x700; a resize to 400x300 kept ${w}x${h}"

close_game_window
echo "real_window_test: window closed, game exited cleanly"
