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

bonus_entries() {
  sqlite3 "file:$1/prefs.sqlite3?mode=ro" \
    "SELECT count(*) FROM ledger WHERE reason = 'bonus game paid';" 2>/dev/null || echo 0
}

seed=""
for candidate in $(seq 1 1000); do
  rm -rf "$work/search" && mkdir "$work/search"
  "$slots" --headless --auto-spins 1 --lines 10 --bet 100 --theme 1 --seed "$candidate" \
    --config "$work/settings.conf" --data-dir "$work/search" >/dev/null 2>&1 ||
    fail "automatic play with seed $candidate failed"
  if [ "$(bonus_entries "$work/search")" != 0 ]; then
    seed=$candidate
    break
  fi
done
[ -n "$seed" ] || fail "no seed from 1 to 1000 brings the bonus game on the first spin"
echo "bonus_window_test: seed $seed brings the bonus game on the first spin"

start_virtual_display

mkdir "$work/data"
"$slots" --scene GameScene --theme 1 --seed "$seed" --fixed-step --config "$work/settings.conf" \
  --data-dir "$work/data" --software --window 1280x720 \
  --print-object-position SpinBtn >"$work/game.out" 2>&1 &
game_pid=$!

window=$(wait_for_game_window)
read -r spin_x spin_y <<<"$(wait_for_object_position "$work/game.out" SpinBtn)"

value() {
  sqlite3 "file:$work/data/prefs.sqlite3?mode=ro" "SELECT value FROM prefs WHERE key = '$1';" \
    2>/dev/null || true
}
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
# The eggs stand six to a row, three units apart round the middle, the first row 0.35 above
# it; the machine screen is drawn at 50 pixels a unit round the window's centre.
egg_x() {
  echo $((640 - 375 + 150 * $1))
}
egg_y=$((360 - 17))

click "$spin_x" "$spin_y"
sleep 1
[ "$(value GameMoneyForSlot)" = "99000" ] ||
  fail "after the spin click the stored balance is '$(value GameMoneyForSlot)', expected 99000"

# The bonus game opens about nine seconds on (the reels stop, the grid is read, the bonus
# popup shows for three seconds, the eggs get their numbers half a second later). Until then
# a click where the first egg will be lands on the reels and does nothing; the first pick is
# in the store the moment it is made.
owed=""
for _ in $(seq 60); do
  click "$(egg_x 0)" "$egg_y"
  sleep 0.5
  owed=$(value PendingBonusWin)
  [ -n "$owed" ] && break
done
[ -n "$owed" ] || fail "no egg could be picked within 30 s of the spin"
click "$(egg_x 1)" "$egg_y"
sleep 0.3
click "$(egg_x 2)" "$egg_y"
sleep 0.5
owed=$(value PendingBonusWin)
[ -n "$owed" ] && [ "$owed" -gt 0 ] || fail "after three picks the store owes '$owed'"
echo "bonus_window_test: three eggs picked, $owed owed"

# Every egg opens a second after the third pick, the bonus is paid two seconds later.
for _ in $(seq 100); do
  [ -z "$(value PendingBonusWin)" ] && break
  sleep 0.1
done
[ -z "$(value PendingBonusWin)" ] || fail "the bonus is still owed 10 s after the game: '$(value PendingBonusWin)'"
[ "$(value GameMoneyForSlot)" = "$((99000 + owed))" ] ||
  fail "after the bonus game the stored balance is '$(value GameMoneyForSlot)', expected $((99000 + owed))"

# CONTINUE on the total-win popup, 2.3 units below its centre (0.3 above the middle) at its
# resting scale of 1.2; then the machine takes the next spin's bet.
sleep 1
click 640 $((360 - 15 + 138))
sleep 1
click "$spin_x" "$spin_y"
sleep 1
[ "$(value GameMoneyForSlot)" = "$((98000 + owed))" ] ||
  fail "the next spin after the bonus game left '$(value GameMoneyForSlot)', expected $((98000 + owed))"
# Let that spin end before the window closes, so the store is checked at rest.
sleep 6

close_game_window

paid=$(sqlite3 "file:$work/data/prefs.sqlite3?mode=ro" \
  "SELECT group_concat(amount) FROM ledger WHERE reason = 'bonus game paid';")
[ "$paid" = "$owed" ] || fail "the ledger's bonus entries are '$paid', expected one of $owed"
"$slots" --ledger --data-dir "$work/data" >"$work/ledger.out" 2>&1 ||
  { cat "$work/ledger.out" >&2; fail "the ledger does not add up to the balance"; }
echo "bonus_window_test: the bonus of $owed paid once, with its ledger entry; window closed cleanly"
