#!/usr/bin/env bash
# The recording commands through the real program: a headless session recorded (and the data
# folder's own recordings rotated), replayed to agreement, refused where a replay would replace
# a saved game or the file is no recording, and packed into a bug report whose settings and
# recordings carry no account identifier.
#   replay_cli_test.sh SLOTS
set -uo pipefail
slots=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/slots-replay-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# run STATUS TEXT ARGUMENTS...: the program's status and a piece of what it said.
run() {
  local status=$1 text=$2 got=0
  shift 2
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 120 "$slots" "$@" 2>&1) || got=$?
  if [ "$got" -ne "$status" ] || [[ "$output" != *"$text"* ]]; then
    fail "slots $* gave status $got, expected $status with '$text'; it said:"
    echo "$output" >&2
  fi
}

printf 'ads.sdk = none\nads.app_id = ca-app-SECRET-1\nanalytics.property = UA-SECRET-2\n' \
  >"$work/settings.conf"
run 0 "played 20 spins" --headless --auto-spins 20 --seed 3 --config "$work/settings.conf" \
  --data-dir "$work/data" --record "$work/first.replay"
cmp -s "$work/first.replay" "$work/data/recordings/session.replay" ||
  fail "the data folder's recording differs from the one asked for"
run 0 "played 5 spins" --headless --auto-spins 5 --seed 4 --config "$work/settings.conf" \
  --data-dir "$work/data"
cmp -s "$work/first.replay" "$work/data/recordings/previous-session.replay" ||
  fail "the last session's recording was not kept as the previous one"

run 0 "the replay agrees with the recording" --replay "$work/first.replay" --headless
run 0 "the replay agrees with the recording" --replay "$work/data/recordings/session.replay" \
  --headless --data-dir "$work/replayed"
[ -f "$work/replayed/prefs.sqlite3" ] || fail "the replay's store was not kept in --data-dir"
run 2 "holds a saved game already" --replay "$work/first.replay" --headless --data-dir "$work/data"
run 2 "--replay takes the seed" --replay "$work/first.replay" --seed 5

printf 'not a recording at all' >"$work/text.replay"
run 2 "it is not a recording of this game" --replay "$work/text.replay" --headless
head -c 60 "$work/first.replay" >"$work/cut.replay"
run 2 "it is damaged" --replay "$work/cut.replay" --headless
run 2 "there is no recording file" --replay "$work/none.replay" --headless
# Cut inside its frames, a recording still replays what it holds, without an end to compare.
size=$(stat -c %s "$work/first.replay")
head -c $((size - 200)) "$work/first.replay" >"$work/short.replay"
run 0 "the recording has no end" --replay "$work/short.replay" --headless

for secret in SECRET-1 SECRET-2; do
  grep -q "$secret" "$work/first.replay" && fail "the recording carries the identifier $secret"
done

run 0 "the bug report is" --report "$work/report" --data-dir "$work/data" --config "$work/settings.conf"
archive=$(ls "$work"/report/lucky-reels-report-*.tar 2>/dev/null | head -1)
if [ -z "$archive" ]; then
  fail "no archive in the report folder"
else
  listed=$(tar -tf "$archive" | sort | tr '\n' ' ')
  [ "$listed" = "README.txt prefs.sqlite3 recordings/previous-session.replay recordings/session.replay settings.conf slots.log version.txt " ] ||
    fail "the archive holds: $listed"
  mkdir "$work/unpacked"
  tar -xf "$archive" -C "$work/unpacked"
  grep -rq "SECRET" "$work/unpacked" && fail "the report carries an account identifier"
  grep -q "^ads.app_id = left-out$" "$work/unpacked/settings.conf" ||
    fail "the report's settings do not say which identifier was left out"
  cmp -s "$work/unpacked/recordings/session.replay" "$work/data/recordings/session.replay" ||
    fail "the report's recording differs from the data folder's"
  if command -v sqlite3 >/dev/null; then
    [ "$(sqlite3 "$work/unpacked/prefs.sqlite3" 'PRAGMA integrity_check;')" = ok ] ||
      fail "the report's store copy is not sound"
  fi
fi
run 1 "cannot make the report folder" --report "$work/settings.conf/x" --data-dir "$work/data"

# --record naming the data folder's own recording: one file, written once, replayable.
run 0 "played 2 spins" --headless --auto-spins 2 --seed 5 --data-dir "$work/same" \
  --record "$work/same/recordings/session.replay"
run 0 "the replay agrees with the recording" --replay "$work/same/recordings/session.replay" --headless

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "replay_cli_test: all cases as expected"
