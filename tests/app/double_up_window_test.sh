#!/usr/bin/env bash
# Plays one double-up game in a real window on a virtual display, as a player would: raises the
# lines to twenty, spins a seed whose first spin wins, clicks DOUBLE UP and checks the stake left
# the stored balance and is kept in the store, guesses BLACK, collects with Escape, leaves the
# result with Escape and checks the store holds the outcome: the win doubled or lost, nothing
# left owed.
#   double_up_window_test.sh SLOTS CLOSE_WINDOW
set -euo pipefail
slots=$1
close_window=$2

source "$(dirname "$0")/virtual_display.sh"
begin_window_test double_up_window_test

# A win on the lines alone: a bonus game or free spins would come before DOUBLE UP could.
line_win_alone() {
  [ "$(sqlite3 "file:$1/prefs.sqlite3?mode=ro" \
    "SELECT group_concat(reason) FROM ledger WHERE reason <> 'opening';")" = "bet,line win" ] &&
    grep -q '^slots: played 1 spins;' "$2"
}
find_seed "a first spin of 20 lines at 100 that wins on its lines alone" line_win_alone \
  --lines 20 --bet 100 --theme 1
after=$(stored_value "$work/search" GameMoneyForSlot)
win=$((after - 98000))

start_virtual_display

mkdir "$work/data"
start_game --scene GameScene --theme 1 --seed "$seed" --fixed-step --data-dir "$work/data" \
  --software --window 1280x720 --print-object-position SpinBtn
wait_for_object_position SpinBtn
read -r spin_x spin_y <<<"$position"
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

value() { stored_value "$work/data" "$1"; }

# From ten lines to twenty; a frame reads one click at most, so each gets frames of its own.
for _ in $(seq 10); do
  click "$lines_plus_x" "$lines_plus_y"
  wait_frames 5
done
click "$spin_x" "$spin_y"
wait_for_stored "$work/data" GameMoneyForSlot 98000 "the bet of 20 lines at 100 leaving the balance"
wait_for_stored "$work/data" GameMoneyForSlot "$after" "the spin paying what it pays headless"
echo "double_up_window_test: the spin won $win; the balance is $after"

# DOUBLE UP shows the moment the win is credited; the game it opens takes the win as its stake.
double_up_opened() {
  click "$double_up_x" "$double_up_y"
  wait_frames 30
  [ "$(value DoubleUpStake)" = "$win" ]
}
wait_until "DOUBLE UP taking the win of $win as its stake" double_up_opened
[ "$(value GameMoneyForSlot)" = "$((after - win))" ] ||
  fail "with the stake out the stored balance is '$(value GameMoneyForSlot)', expected $((after - win))"

# The guess buttons take a press once the card has been dealt; the guess is settled in the store
# at once: the stake doubled, or nothing.
guessed() {
  click "$black_x" "$black_y"
  wait_frames 30
  [ "$(value DoubleUpStake)" != "$win" ]
}
wait_until "BLACK settling the guess" guessed
stake=$(value DoubleUpStake)
[ "$stake" = "$((2 * win))" ] || [ "$stake" = 0 ] ||
  fail "after the guess the stake kept in the store is '$stake', expected $((2 * win)) or 0"

# Escape collects (showing the result popup), Escape again leaves it; after a wrong guess the
# popup may already have shown by itself, and a single Escape leaves. Each press waits for the
# last to be read, and the stake is settled the moment the game is left.
left_double_up() {
  xdotool key --window "$window" Escape
  wait_frames 30
  [ -z "$(value DoubleUpStake)" ]
}
wait_until "Escape leaving the double-up game" left_double_up
wait_frames 30
[ "$(value CurrentPanel)" = "" ] || fail "the back key left the machine screen"
final=$(value GameMoneyForSlot)
if [ "$stake" != 0 ] && [ "$final" = "$((after + win))" ]; then
  echo "double_up_window_test: BLACK was right; the balance is $final"
elif [ "$stake" = 0 ] && [ "$final" = "$((after - win))" ]; then
  echo "double_up_window_test: BLACK was wrong; the balance is $final"
else
  fail "after a guess that left $stake at stake the stored balance is '$final'"
fi

close_game_window
"$slots" --ledger --data-dir "$work/data" >"$work/ledger.out" 2>&1 ||
  { cat "$work/ledger.out" >&2; fail "the ledger does not add up to the balance"; }
echo "double_up_window_test: window closed, game exited cleanly"
