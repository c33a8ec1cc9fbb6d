#!/usr/bin/env bash
# Plays one egg-pick bonus game in a real window on a virtual display, as a player would, and
# checks the store after it. A seed whose first spin brings three BONUS symbols is found with
# automatic play first; --fixed-step makes the window's reels turn as they did there.
#   bonus_window_test.sh SLOTS CLOSE_WINDOW
set -euo pipefail
slots=$1
close_window=$2

source "$(dirname "$0")/virtual_display.sh"
begin_window_test bonus_window_test

# Theme 1 opens the egg pick here; no advert covers the total-win popup.
printf 'bonus.theme1 = egg_pick\nads.sdk = none\n' >"$work/settings.conf"

bonus_game_paid() {
  [ "$(sqlite3 "file:$1/prefs.sqlite3?mode=ro" \
    "SELECT count(*) FROM ledger WHERE reason = 'bonus game paid';")" != 0 ]
}
find_seed "the bonus game on the first spin" bonus_game_paid --lines 10 --bet 100 --theme 1 \
  --config "$work/settings.conf"

start_virtual_display

mkdir "$work/data"
start_game --scene GameScene --theme 1 --seed "$seed" --fixed-step --config "$work/settings.conf" \
  --data-dir "$work/data" --software --window 1280x720 --print-object-position SpinBtn
wait_for_object_position SpinBtn
read -r spin_x spin_y <<<"$position"

value() { stored_value "$work/data" "$1"; }
# The eggs stand six to a row, three units apart round the middle, the first row 0.35 above
# it; the machine screen is drawn at 50 pixels a unit round the window's centre.
egg_x() {
  echo $((640 - 375 + 150 * $1))
}
egg_y=$((360 - 17))

click "$spin_x" "$spin_y"
wait_for_stored "$work/data" GameMoneyForSlot 99000 "the bet leaving the balance"

# The bonus game opens about nine seconds on (the reels stop, the grid is read, the bonus
# popup shows for three seconds, the eggs get their numbers half a second later). Until then
# a click where the first egg will be lands on the reels and does nothing; the first pick is
# in the store the moment it is made.
first_egg_picked() {
  click "$(egg_x 0)" "$egg_y"
  wait_frames 15
  [ -n "$(value PendingBonusWin)" ]
}
wait_until "a pick of the first egg" first_egg_picked
# A frame reads one click at most, so each pick gets frames of its own.
click "$(egg_x 1)" "$egg_y"
wait_frames 5
click "$(egg_x 2)" "$egg_y"
wait_frames 5
owed=$(value PendingBonusWin)
[ -n "$owed" ] && [ "$owed" -gt 0 ] || fail "after three picks the store owes '$owed'"
echo "bonus_window_test: three eggs picked, $owed owed"

# Every egg opens a second after the third pick, the bonus is paid two seconds later.
wait_for_stored "$work/data" PendingBonusWin "" "the bonus being paid"
[ "$(value GameMoneyForSlot)" = "$((99000 + owed))" ] ||
  fail "after the bonus game the stored balance is '$(value GameMoneyForSlot)', expected $((99000 + owed))"

# CONTINUE on the total-win popup, 2.3 units below its centre (0.3 above the middle) at its
# resting scale of 1.2; then the machine takes the next spin's bet. Until the popup is up and
# the machine idle, the clicks do nothing, so both are made again until the bet leaves.
next_spin_taken() {
  click 640 $((360 - 15 + 138))
  wait_frames 10
  click "$spin_x" "$spin_y"
  wait_frames 10
  [ "$(value GameMoneyForSlot)" != "$((99000 + owed))" ]
}
wait_until "the next spin after the bonus game" next_spin_taken
[ "$(value GameMoneyForSlot)" = "$((98000 + owed))" ] ||
  fail "the next spin after the bonus game left '$(value GameMoneyForSlot)', expected $((98000 + owed))"
# Let that spin end before the window closes, so the store is checked at rest: the last reel
# stops four seconds in, the result is read 1.08 s later.
wait_frames 360

close_game_window

paid=$(sqlite3 "file:$work/data/prefs.sqlite3?mode=ro" \
  "SELECT group_concat(amount) FROM ledger WHERE reason = 'bonus game paid';")
[ "$paid" = "$owed" ] || fail "the ledger's bonus entries are '$paid', expected one of $owed"
"$slots" --ledger --data-dir "$work/data" >"$work/ledger.out" 2>&1 ||
  { cat "$work/ledger.out" >&2; fail "the ledger does not add up to the balance"; }
echo "bonus_window_test: the bonus of $owed paid once, with its ledger entry; window closed cleanly"
