#!/usr/bin/env bash
# Plays one double-up game in a real window on a virtual display, as a player would: spins until
# a spin wins, clicks DOUBLE UP and checks the stake left the stored balance and is kept in the
# store, guesses BLACK, collects with Escape, leaves the result with Escape and checks the store
# holds the outcome: the win doubled or lost, nothing left owed.
#   double_up_window_test.sh SLOTS CLOSE_WINDOW
set -euo pipefail
slots=$1
close_window=$2

source "$(dirname "$0")/virtual_display.sh"
begin_window_test double_up_window_test

start_virtual_display

"$slots" --scene GameScene --theme 1 --data-dir "$work" --software --window 1280x720 \
  --print-object-position SpinBtn >"$work/game.out" 2>&1 &
game_pid=$!

window=$(wait_for_game_window)
read -r spin_x spin_y <<<"$(wait_for_object_position "$work/game.out" SpinBtn)"
# The machine screen is drawn at 50 pixels a scene unit round the window's centre: the double-up
# button mirrors the spin button; BLACK is the first guess button, 8.8 units left of the middle
# and 4.9 below it.
centre_x=640
double_up_x=$((2 * centre_x - spin_x))
double_up_y=$spin_y
black_x=$((centre_x - 440))
black_y=$((360 + 245))
# The plus of the LINES cell in the control bar: 8.04 units left of the middle, 5.76 below it.
lines_plus_x=$((centre_x - 402))
lines_plus_y=$((360 + 288))

value() {
  sqlite3 "file:$work/prefs.sqlite3?mode=ro" "SELECT value FROM prefs WHERE key = '$1';" \
    2>/dev/null || true
}
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Twenty lines at 100 a spin: about one spin in five wins something, so forty spins all lose
# about once in 15,000 runs.
for _ in $(seq 10); do
  click "$lines_plus_x" "$lines_plus_y"
  sleep 0.1
done
win=0
for attempt in $(seq 40); do
  before=$(value GameMoneyForSlot)
  # The bet leaves at once; nothing is won before the reels stop. On a slow machine (the
  # sanitizer build) the last spin may not have handed the button back yet: press again.
  for _ in $(seq 8); do
    click "$spin_x" "$spin_y"
    sleep 1
    [ "$(value GameMoneyForSlot)" = "$before" ] || break
  done
  [ "$(value GameMoneyForSlot)" = "$((before - 2000))" ] ||
    fail "spin $attempt left '$(value GameMoneyForSlot)' from $before, not the bet of 2000"
  sleep 4.6
  after=$(value GameMoneyForSlot)
  if [ "$after" -gt $((before - 2000)) ]; then
    win=$((after - before + 2000))
    break
  fi
done
[ "$win" -gt 0 ] || fail "forty spins without a win"
echo "double_up_window_test: spin $attempt won $win; the balance is $after"

click "$double_up_x" "$double_up_y"
sleep 1.5
[ "$(value GameMoneyForSlot)" = "$((after - win))" ] ||
  fail "with the stake out the stored balance is '$(value GameMoneyForSlot)', expected $((after - win))"
[ "$(value DoubleUpStake)" = "$win" ] || fail "the stake kept in the store is '$(value DoubleUpStake)'"

click "$black_x" "$black_y"
sleep 1  # the turn (0.4 s); a right guess deals the next card, a wrong one shows the loss 2 s on
# Collect at once: after a right guess that ends with the doubled win; after a wrong one the
# loss was settled when BLACK was pressed, so it ends with the loss all the same.
xdotool key --window "$window" Escape
sleep 1
xdotool key --window "$window" Escape  # leave the result popup
sleep 1
[ "$(value CurrentPanel)" = "" ] || fail "the back key left the machine screen"
final=$(value GameMoneyForSlot)
if [ "$final" = "$((after + win))" ]; then
  echo "double_up_window_test: BLACK was right; the balance is $final"
elif [ "$final" = "$((after - win))" ]; then
  echo "double_up_window_test: BLACK was wrong; the balance is $final"
else
  fail "after the game the stored balance is '$final', expected $((after + win)) or $((after - win))"
fi
[ -z "$(value DoubleUpStake)" ] || fail "a stake is still kept after the game: '$(value DoubleUpStake)'"

close_game_window
echo "double_up_window_test: window closed, game exited cleanly"
