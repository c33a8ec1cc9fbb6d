#!/usr/bin/env bash
# The analytics host's name lookup stalls (its DNS server never answers) while the game runs in a
# real window: closing the window must end the program within a second all the same, and free
# its data folder for the next start.
#   stalled_lookup_window_test.sh SLOTS CLOSE_WINDOW STALLED_LOOKUP_LIBRARY
set -euo pipefail
slots=$1
close_window=$2
stalled_lookup=$3

source "$(dirname "$0")/virtual_display.sh"
begin_window_test stalled_lookup_window_test

start_virtual_display

cat >"$work/stalled.conf" <<'CONF'
analytics.endpoint = http://stalled-lookup.test
network.reachable = yes
ads.sdk = none
CONF

# The machine screen sends its hit as it opens.
SLOTS_STALLED_LOOKUP_MARK="$work/stalled" LD_PRELOAD="$stalled_lookup" \
  "$slots" --config "$work/stalled.conf" --data-dir "$work/data" --software --scene GameScene \
  --seed 1 --fixed-step >"$work/game.out" 2>&1 &
game_pid=$!
wait_for_game_window
lookup_began() { [ -e "$work/stalled" ]; }
wait_until "the hit's name lookup to begin" lookup_began

start=$(date +%s%N)
"$close_window" "$window"
for _ in $(seq 500); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.01
done
took=$((($(date +%s%N) - start) / 1000000))
kill -0 "$game_pid" 2>/dev/null && fail "the game still runs 5 s after its window closed"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with status $status after its window was closed"
[ "$took" -lt 1000 ] || fail "the game took $took ms to end after its window closed"
echo "stalled_lookup_window_test: the game ended $took ms after its window closed"

# The folder is free again at once.
"$slots" --headless --auto-spins 1 --seed 1 --data-dir "$work/data" >"$work/again.out" 2>&1 ||
  { cat "$work/again.out" >&2; fail "the next start was refused"; }
echo "stalled_lookup_window_test: the next start was taken"
