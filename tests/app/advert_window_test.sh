#!/usr/bin/env bash
# The house adverts in a real window on a virtual display, as a player meets them: press "+2000"
# once the video has loaded, watch it to the end and find 2000 more credits in the store; then, in
# a second run, press play so an interstitial shows, and close it with its button.
#   advert_window_test.sh SLOTS CLOSE_WINDOW
set -euo pipefail
slots=$1
close_window=$2

source "$(dirname "$0")/virtual_display.sh"
begin_window_test advert_window_test

start_virtual_display

cat >"$work/adverts.conf" <<'CONF'
ads.sdk = desktop
ads.app_id = house-app
ads.interstitial_unit = house-interstitial
ads.rewarded_unit = house-rewarded
network.reachable = yes
CONF

money() {
  sqlite3 "file:$work/data/prefs.sqlite3?mode=ro" \
    "SELECT value FROM prefs WHERE key = 'GameMoneyForSlot';" 2>/dev/null || true
}
# wait_for_line TEXT SECONDS: until the game's output holds TEXT.
wait_for_line() {
  local text=$1 tenths=$(($2 * 10))
  for _ in $(seq "$tenths"); do
    grep -qF "$text" "$work/game.out" && return 0
    sleep 0.1
  done
  fail "the game never said '$text'"
}
start_game() {
  : >"$work/game.out"
  "$slots" --config "$work/adverts.conf" --data-dir "$work/data" --software \
    --print-object-position "$1" >"$work/game.out" 2>&1 &
  game_pid=$!
  window=$(wait_for_game_window)
  position=$(wait_for_object_position "$work/game.out" "$1")
}
stop_game() {
  close_game_window
}

# The rewarded video.
mkdir -p "$work/data"
start_game RewardedVideoButton
read -r x y <<<"$position"
wait_for_line "HandleRewardBasedVideoLoaded event received" 10
before=$(money)
[ -n "$before" ] || fail "no balance in the store before the video"
echo "advert_window_test: pressing +2000 at $x,$y with $before credits"
xdotool mousemove --window "$window" "$x" "$y" click 1
wait_for_line "adverts: rewarded video shown" 5
# A press in the middle of the video belongs to the video, not to the menu below it.
xdotool mousemove --window "$window" "$x" "$y" click 1
[ "$(money)" = "$before" ] || fail "credits arrived before the video ended"
wait_for_line "adverts: rewarded video watched to the end" 12
wait_for_line "HandleRewardBasedVideoRewarded event received" 2
sleep 0.3
[ "$(money)" = "$((before + 2000))" ] ||
  fail "after the video the store holds '$(money)', expected $((before + 2000))"
echo "advert_window_test: the store holds $(money) after the video"
stop_game

# An interstitial, closed with its button.
start_game PlayButton
read -r x y <<<"$position"
wait_for_line "adverts: interstitial loaded" 10
xdotool mousemove --window "$window" "$x" "$y" click 1
wait_for_line "adverts: interstitial shown" 5
wait_for_line "adverts: close button shown at window" 6
read -r cx cy <<<"$(sed -n 's/.*adverts: close button shown at window \([0-9]*\) \([0-9]*\)$/\1 \2/p' "$work/game.out" | tail -n 1)"
echo "advert_window_test: closing the interstitial at $cx,$cy"
xdotool mousemove --window "$window" "$cx" "$cy" click 1
wait_for_line "adverts: interstitial closed with its button" 5
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own"
stop_game
echo "advert_window_test: video paid 2000 once watched; interstitial closed with its button"
