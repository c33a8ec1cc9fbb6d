#!/usr/bin/env bash
# Plays in a real window on a virtual display, as a player would: start the machine screen,
# click the spin button and check the bet left the stored balance and the spin paid what the
# same seed pays headless, spin again with the Space key, resize the window (and try to make it
# smaller than the game allows), close the window and expect a clean exit.
#   real_window_test.sh SLOTS CLOSE_WINDOW
set -euo pipefail
slots=$1
close_window=$2

source "$(dirname "$0")/virtual_display.sh"
begin_window_test real_window_test

# A first spin that opens the bonus game or starts free spins leaves the machine busy for long
# after the reels stop; one that wins on its lines shows in the store when it has ended.
line_win_alone() {
  [ "$(sqlite3 "file:$1/prefs.sqlite3?mode=ro" \
    "SELECT group_concat(reason) FROM ledger WHERE reason <> 'opening';")" = "bet,line win" ] &&
    grep -q '^slots: played 1 spins;' "$2"
}
find_seed "a first spin of 10 lines at 100 that wins on its lines alone" line_win_alone \
  --lines 10 --bet 100 --theme 1
won=$(stored_value "$work/search" GameMoneyForSlot)

start_virtual_display

mkdir "$work/data"
start_game --scene GameScene --theme 1 --seed "$seed" --fixed-step --data-dir "$work/data" \
  --software --print-object-position SpinBtn
wait_for_object_position SpinBtn
read -r x y <<<"$position"
echo "real_window_test: clicking the spin button at $x,$y"
click "$x" "$y"

money() { stored_value "$work/data" GameMoneyForSlot; }
# The bet (10 lines x 100) leaves the balance at once; nothing can be won before the reels stop.
wait_for_stored "$work/data" GameMoneyForSlot 99000 "the bet leaving the balance"
wait_for_stored "$work/data" GameMoneyForSlot "$won" "the spin paying what it pays headless"
echo "real_window_test: balance $won after the spin"

# Space spins as the button does once the machine is idle again; until the win has been counted
# up a press does nothing, so it is pressed again until the bet leaves.
space_spun() {
  xdotool windowfocus --sync "$window" key space
  wait_frames 30
  [ "$(money)" = "$((won - 1000))" ]
}
wait_until "Space spinning the machine" space_spun
echo "real_window_test: Space spun, balance $(money)"

size() { xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: \([0-9]*\)x\([0-9]*\)$/\1 \2/p'; }
size_is() { [ "$(size)" = "$1" ]; }
xdotool windowsize "$window" 900 700
wait_until "the window taking the size 900x700" size_is "900 700"
# Without a window manager nothing holds the window to its minimum size but the game itself,
# which sets it back to the smallest size it allows.
xdotool windowsize "$window" 400 300
wait_until "the game keeping its window at 800x600 or more" size_is "800 600"
echo "real_window_test: resized to 900x700; a resize to 400x300 came back to 800x600"

close_game_window
echo "real_window_test: window closed, game exited cleanly"
