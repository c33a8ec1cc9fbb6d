#!/usr/bin/env bash
# The real program on a store that another process holds (the sqlite3 shell inside a write
# transaction), let go just after the game has given up waiting for it: a change that could not
# begin writes nothing, even once the store is free again. A refused bet is one clear line and no
# bet, a refused credit is saved once with the next change, the timed bonus is paid once, and the
# ledger agrees with the balance. Each case runs in a folder of its own, all at once.
#   busy_store_test.sh SLOTS
set -uo pipefail
slots=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/slots-busy-store.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null; wait; rm -rf "$work"' EXIT

# Within one case: its folder $case, its game $game and the holder of its store $holder.
fail() {
  echo "FAIL: ${case##*/}: $*" >&2
  failed=1
}

# wait_for FILE PATTERN COUNT: until FILE has COUNT lines matching PATTERN; 1 if that never comes.
wait_for() {
  local found
  for _ in $(seq 1 1200); do
    found=$(grep -c -- "$2" "$1" 2>/dev/null)
    [ "${found:-0}" -ge "$3" ] && return 0
    sleep 0.05
  done
  return 1
}

# running PID: the process has not ended (one that has ended but is not waited for yet has).
running() {
  local state
  state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}

# sql QUERY: one answer from the case's store, read beside whoever writes it.
sql() {
  sqlite3 -cmd ".timeout 10000" "$case/prefs.sqlite3" "$1"
}

# hold: the sqlite3 shell takes the store's write lock (waiting for the game's own transaction to
# end) and keeps it until finish_game lets it go.
hold() {
  mkfifo "$case.hold"
  sqlite3 -bail "$case/prefs.sqlite3" <"$case.hold" >"$case.holder" 2>&1 &
  holder=$!
  exec 3>"$case.hold"
  printf '.timeout 20000\nBEGIN EXCLUSIVE;\n.print locked\n' >&3
  wait_for "$case.holder" '^locked$' 1 || fail "the store could not be held: $(cat "$case.holder")"
}

# start_game ARGS...: automatic play on the case's folder, in the background.
start_game() {
  "$slots" --headless --data-dir "$case" "$@" >"$case.out" 2>&1 &
  game=$!
}

# finish_game BEGINS: lets the held store go once the game has given up beginning BEGINS
# transactions in all (or has ended), then waits for the game to end; sets $status and $output.
finish_game() {
  local found
  for _ in $(seq 1 1200); do
    found=$(grep -c "cannot begin a transaction" "$case/slots.log" 2>/dev/null)
    if [ "${found:-0}" -ge "$1" ] || ! running "$game"; then
      break
    fi
    sleep 0.05
  done
  printf 'COMMIT;\n.quit\n' >&3
  exec 3>&-
  wait "$holder"
  status=0
  wait "$game" || status=$?
  output=$(cat "$case.out")
}

# audit: `slots --ledger` finds the balance to be the sum of the ledger.
audit() {
  local report
  report=$("$slots" --ledger --data-dir "$case" 2>&1) ||
    fail "the ledger does not agree with the balance:"$'\n'"$report"
}

# A played store with the timed bonus due: its period began five hours ago.
base=$work/base
"$slots" --headless --data-dir "$base" --seed 7 --auto-spins 5 >/dev/null 2>&1 ||
  { echo "FAIL: a first run on a fresh folder failed" >&2; exit 1; }
case=$base
sql "UPDATE prefs SET value = CAST(CAST(value AS INTEGER) - 5 * 3600 * 10000000 AS TEXT)
       WHERE key = 'sysString';
     UPDATE prefs SET value = 0 WHERE key = 'IsBonusGiven';
     PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
rm -f "$base/slots.log"
base_entries=$(sql "SELECT count(*) FROM ledger")
base_balance=$(sql "SELECT value FROM prefs WHERE key = 'GameMoneyForSlot'")

# started_busy BEGINS: the store held from before the start until the game has given up beginning
# BEGINS changes. A start opens the balance, grants the due bonus, opens the balance again on the
# machine and then bets: each of them in turn is the change that meets the store being let go.
started_busy() {
  case=$work/started-busy-$1
  failed=0
  cp -r "$base" "$case"
  hold
  start_game --seed 7 --auto-spins 5
  finish_game "$1"
  if [[ "$output" == *"slots: the game stopped play: The game cannot save right now"* ]]; then
    # The first bet refused: the bonus was to go with it, so neither of them is written.
    [ "$status" -eq 1 ] || fail "status $status after the refused bet"
    [ "$(sql "SELECT count(*) FROM ledger")" = "$base_entries" ] &&
      [ "$(sql "SELECT value FROM prefs WHERE key = 'GameMoneyForSlot'")" = "$base_balance" ] ||
      fail "the refused bet was written: $(sql "SELECT count(*) FROM ledger") entries," \
           "expected $base_entries; it said:"$'\n'"$output"
    audit
    # The bonus never reached the store, so the next start pays it.
    start_game --seed 7 --auto-spins 5
    wait "$game" || fail "the start after the busy one failed: $(cat "$case.out")"
  elif [ "$status" -ne 0 ]; then
    fail "status $status; it said:"$'\n'"$output"
  fi
  local bonuses given
  bonuses=$(sql "SELECT count(*) FROM ledger WHERE reason = 'timed bonus'")
  given=$(sql "SELECT value FROM prefs WHERE key = 'IsBonusGiven'")
  [ "$bonuses" = 1 ] && [ "$given" = 1 ] ||
    fail "$bonuses timed bonuses paid (IsBonusGiven $given), expected 1; it said:"$'\n'"$output"
  audit
  return "$failed"
}

# Held in the middle of automatic play: whatever change it meets is refused whole. A refused bet
# stops play with nothing written; a refused credit is saved with the next change and play goes on.
played_busy() {
  case=$work/played-busy
  failed=0
  start_game --seed 11 --auto-spins 2000 --lines 1 --bet 1
  local entries=0
  for _ in $(seq 1 1200); do
    entries=$(sql "SELECT count(*) FROM ledger" 2>/dev/null)
    [ "${entries:-0}" -ge 100 ] && break
    sleep 0.05
  done
  hold
  # Nothing can be written while it is held: what the store says now is what the game had saved.
  local held_entries held_balance begins
  held_entries=$(sql "SELECT count(*) FROM ledger")
  held_balance=$(sql "SELECT value FROM prefs WHERE key = 'GameMoneyForSlot'")
  begins=$(grep -c "cannot begin a transaction" "$case/slots.log")
  finish_game $((begins + 1))
  entries=$(sql "SELECT count(*) FROM ledger")
  local balance
  balance=$(sql "SELECT value FROM prefs WHERE key = 'GameMoneyForSlot'")
  if [[ "$output" == *"slots: the game stopped play: The game cannot save right now"* ]]; then
    [ "$status" -eq 1 ] && [ "$entries" = "$held_entries" ] && [ "$balance" = "$held_balance" ] ||
      fail "the refused bet left status $status, $entries entries and a balance of $balance," \
           "expected 1, $held_entries and $held_balance; it said:"$'\n'"$output"
  elif [ "$status" -ne 0 ] || [ "$entries" -le "$held_entries" ]; then
    fail "status $status with $entries entries after $held_entries; it said:"$'\n'"$output"
  fi
  audit
  return "$failed"
}

cases=()
for begins in 1 2 3 4; do
  started_busy "$begins" &
  cases+=($!)
done
played_busy &
cases+=($!)
failures=0
for pid in "${cases[@]}"; do
  wait "$pid" || failures=$((failures + 1))
done

[ "$failures" -eq 0 ] || exit 1
echo "busy_store_test: a busy store refused whole changes, wrote none of them, and paid each once"
