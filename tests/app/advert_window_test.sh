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

money() { stored_value "$work/data" GameMoneyForSlot; }
# wait_for_line TEXT: until the game's output holds TEXT.
wait_for_line() {
  said() { grep -qF "$1" "$work/game.out"; }
  wait_until "the game saying '$1'" said "$1"
}
# The adverts load on a worker thread in real time; everything after that, the video's length
# and the interstitial's close button, runs on the game's frames.
start_advert_game() {
  start_game --seed 1 --fixed-step --config "$work/adverts.conf" --data-dir "$work/data" \
    --software --print-object-position "$1"
  wait_for_object_position "$1"
}

# The rewarded video.
mkdir -p "$work/data"
start_advert_game RewardedVideoButton
read -r x y <<<"$position"
wait_for_line "HandleRewardBasedVideoLoaded event received"
before=$(money)
[ -n "$before" ] || fail "no balance in the store before the video"
echo "advert_window_test: pressing +2000 at $x,$y with $before credits"
click "$x" "$y"
wait_for_line "adverts: rewarded video shown"
# A press in the middle of the video belongs to the video, not to the menu below it.
click "$x" "$y"
wait_frames 5
[ "$(money)" = "$before" ] || fail "credits arrived before the video ended"
wait_for_line "adverts: rewarded video watched to the end"
wait_for_line "HandleRewardBasedVideoRewarded event received"
wait_for_stored "$work/data" GameMoneyForSlot "$((before + 2000))" "the video's 2000 credits"
echo "advert_window_test: the store holds $(money) after the video"
close_game_window

# An interstitial, closed with its button.
start_advert_game PlayButton
read -r x y <<<"$position"
wait_for_line "adverts: interstitial loaded"
click "$x" "$y"
wait_for_line "adverts: interstitial shown"
wait_for_line "adverts: close button shown at window"
read -r cx cy <<<"$(sed -n 's/.*adverts: close button shown at window \([0-9]*\) \([0-9]*\)$/\1 \2/p' "$work/game.out" | tail -n 1)"
echo "advert_window_test: closing the interstitial at $cx,$cy"
click "$cx" "$cy"
wait_for_line "adverts: interstitial closed with its button"
close_game_window
echo "advert_window_test: video paid 2000 once watched; interstitial closed with its button"
