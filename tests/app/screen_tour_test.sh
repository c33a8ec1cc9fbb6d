#!/usr/bin/env bash
# Draws every screen of the tour offscreen and checks each picture is a real screen: the right
# size and many colours, not a blank or a single backdrop; then that every text on them can be
# read against what lies behind it.
#   screen_tour_test.sh SCREEN_TOUR ASSETS PNG_CHECK READABILITY_CHECK
set -euo pipefail
tour=$1
assets=$2
png_check=$3
readability_check=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/slots-tour.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$tour" "$assets" "$work/shots" 1280x720 >"$work/list"
count=0
while read -r picture; do
  "$png_check" "$picture" 1280 720 1000
  count=$((count + 1))
done <"$work/list"
# Nine screens per theme, five of the main menu, four of each theme's double-up game, eleven of
# the egg-pick, odd-or-even and number spin games, four of the pick-the-card bonus.
expected=59
# And the two house adverts, and the refused spin, the level bar's progress as a number, the
# level-up message and a free-spin run that won nothing.
expected=$((expected + 2 + 4))
# And the number spin's wrong guess, odd-or-even's announced result, the biggest band's banner,
# a free-spin run's total, a wrong double-up guess, an egg pick in the biggest band, credits paid
# back, the video loading.
expected=$((expected + 8))
# And the history panel: of every theme after its spins, its second page, after a double-up,
# after a bonus game, and with nothing played.
expected=$((expected + 7))
[ "$count" -eq "$expected" ] || { echo "screen_tour_test: $count pictures, expected $expected" >&2; exit 1; }
echo "screen_tour_test: $count screens drawn and checked"
"$readability_check" "$work/shots"
