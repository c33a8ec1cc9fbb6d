#!/usr/bin/env bash
# A session played in a real window on a virtual display and recorded (the machine opened with no
# theme asked for, so on theme 1; the frame times the window really took, a click, a key and a
# change of the window's size), then replayed headless and in a window: both give the saved
# balance and ledger the window left.
#   replay_window_test.sh SLOTS CLOSE_WINDOW
set -euo pipefail
slots=$1
close_window=$2

source "$(dirname "$0")/virtual_display.sh"
begin_window_test replay_window_test

start_virtual_display

mkdir "$work/data"
start_game --scene GameScene --seed 11 --data-dir "$work/data" --software \
  --print-object-position SpinBtn --record "$work/window.replay"
wait_for_object_position SpinBtn
read -r x y <<<"$position"
click "$x" "$y"
wait_for_stored "$work/data" GameMoneyForSlot 99000 "the bet leaving the balance"
xdotool windowsize "$window" 1000 700
wait_frames 400
xdotool windowfocus --sync "$window" key space
wait_frames 400
close_game_window
[ -s "$work/data/recordings/session.replay" ] || fail "the data folder kept no recording"
cmp -s "$work/window.replay" "$work/data/recordings/session.replay" ||
  fail "the recording asked for differs from the data folder's own"

ledger() { sqlite3 "file:$1/prefs.sqlite3?mode=ro" "SELECT group_concat(amount || ' ' || reason || ' ' || balance, ';') FROM ledger ORDER BY seq;"; }
recorded=$(ledger "$work/data")

"$slots" --replay "$work/window.replay" --headless --data-dir "$work/headless" \
  >"$work/headless.out" 2>&1 || { cat "$work/headless.out" >&2; fail "the headless replay differs"; }
grep -q "the replay agrees with the recording" "$work/headless.out" || fail "no agreement said"
[ "$(ledger "$work/headless")" = "$recorded" ] || fail "the headless replay left another ledger"
echo "replay_window_test: replayed headless to the window's ledger: $recorded"

"$slots" --replay "$work/window.replay" --data-dir "$work/window" --software \
  >"$work/window.out" 2>&1 || { cat "$work/window.out" >&2; fail "the replay in a window differs"; }
[ "$(ledger "$work/window")" = "$recorded" ] || fail "the replay in a window left another ledger"
echo "replay_window_test: replayed in a window to the same ledger"
