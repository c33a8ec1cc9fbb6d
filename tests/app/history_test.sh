#!/usr/bin/env bash
# slots --history through the real program: the games of a played store agree with the ledger
# (exit 0), a grid edited afterwards is named (exit 1), and a folder with no saved game is refused.
#   history_test.sh SLOTS
set -uo pipefail
slots=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/slots-history.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS TEXT -- ARGUMENTS...
expect() {
  local status=$1 text=$2
  shift 3
  local output got=0
  output=$(timeout 60 "$slots" "$@" 2>&1) || got=$?
  if [ "$got" -ne "$status" ] || [[ "$output" != *"$text"* ]]; then
    echo "FAIL: slots $* gave status $got, expected $status with '$text'; it said:" >&2
    echo "$output" | tail -5 >&2
    failures=$((failures + 1))
  fi
}

expect 1 "there is no saved game in '$work/none'" -- --history --data-dir "$work/none"
"$slots" --headless --auto-spins 200 --lines 5 --bet 100 --seed 4 --data-dir "$work/d" > /dev/null 2>&1 ||
  { echo "FAIL: automatic play did not end normally" >&2; exit 1; }
expect 0 "All 200 spins kept agree with the ledger" -- --history --data-dir "$work/d" --last 5
expect 0 "#200 " -- --history --data-dir "$work/d" --last 5
# The newest spin that won a line, its grid turned into one that pays nothing.
spin=$(sqlite3 "$work/d/prefs.sqlite3" "SELECT max(spin) FROM spins WHERE part = 'outcome' AND line_win > 0")
if [ -z "$spin" ]; then
  echo "FAIL: no spin won a line in 200 spins; choose another seed" >&2
  exit 1
fi
sqlite3 "$work/d/prefs.sqlite3" \
  "UPDATE spins SET grid = '0 1 2 3 4/5 6 7 8 0/1 2 3 4 5/0 0 0 0 0' WHERE spin = $spin AND part = 'outcome'"
before=$(sha256sum "$work/d/prefs.sqlite3")
expect 1 "do NOT agree with the ledger: spin $spin: its grid pays 0 (no line), the record says" -- --history --data-dir "$work/d"
[ "$(sha256sum "$work/d/prefs.sqlite3")" = "$before" ] || { echo "FAIL: --history changed the store" >&2; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "history: a played store agrees, an edited grid is named, no store is refused"
