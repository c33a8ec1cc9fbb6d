#!/usr/bin/env bash
# What a player sees when the game cannot start: one clear line naming the problem, a non-zero
# exit, never a crash or a window nobody can see.
#   refusal_test.sh SLOTS
set -uo pipefail
slots=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/slots-refusal.XXXXXX")
trap 'rm -rf "$work"' EXIT
touch "$work/a-file"
failures=0

# expect STATUS TEXT -- ARGUMENTS...: runs the game without a display and checks both.
expect() {
  local status=$1 text=$2
  shift 3
  local output got=0
  # A refusal that waits instead (a named pipe read) is caught by the timeout.
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$slots" "$@" 2>&1) || got=$?
  if [ "$got" -ne "$status" ] || [[ "$output" != *"$text"* ]]; then
    echo "FAIL: slots $* gave status $got, expected $status with '$text'; it said:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  fi
}

expect 2 "unknown option '--colour'" -- --colour red
expect 2 "--theme wants a theme number from 1 to 3" -- --theme 9
expect 1 "the asset folder '$work/none' does not exist" -- --assets "$work/none" --data-dir "$work/d"
expect 1 "data folder '$work/a-file'" -- --data-dir "$work/a-file"
expect 1 "settings file '$work/none.conf' does not exist" -- --config "$work/none.conf" --data-dir "$work/d"
printf 'bonus.theme2 = dice\n' > "$work/bonus.conf"
expect 1 "bonus.conf', line 1: 'bonus.theme2' = 'dice' is not one of pick_the_card" -- --config "$work/bonus.conf" --data-dir "$work/d"
printf '# adverts\nads.sdk = desktop\nads.rewarded_unti = v\n' > "$work/typo.conf"
expect 1 "typo.conf', line 3: unknown key 'ads.rewarded_unti'" -- --config "$work/typo.conf" --data-dir "$work/d"
printf 'analytics.endpoint =\n' > "$work/empty.conf"
expect 1 "empty.conf', line 1: 'analytics.endpoint' has no value" -- --config "$work/empty.conf" --data-dir "$work/d"
# A refused settings line reaches the log file too, with the value escaped and cut.
printf 'ads.sdk = \xff\xc2\x9b%s\n' "$(head -c 300000 /dev/zero | tr '\0' d)" > "$work/raw.conf"
expect 1 "raw.conf', line 1: 'ads.sdk' = '\\xff\\u009bddd" -- --config "$work/raw.conf" --data-dir "$work/logged"
if ! grep -q "raw.conf', line 1: 'ads.sdk' = '.*(cut, 300003 bytes in all)' is not one of" "$work/logged/slots.log" ||
   [ "$(wc -c < "$work/logged/slots.log")" -gt 2000 ]; then
  echo "FAIL: the settings refusal is not in the log, or not cut:" >&2
  head -c 2000 "$work/logged/slots.log" >&2
  failures=$((failures + 1))
fi
printf 'app.version = 1.0#beta\n' > "$work/hash.conf"
expect 1 "hash.conf', line 1: 'app.version' = '1.0#beta' holds one of #&?" -- --config "$work/hash.conf" --data-dir "$work/d"
printf 'analytics.endpoint = http://127.0.0.1:99999\n' > "$work/port.conf"
expect 1 "port.conf', line 1: 'analytics.endpoint' = 'http://127.0.0.1:99999' has a port outside 1 to 65535" -- --config "$work/port.conf" --data-dir "$work/d"
expect 1 "the folder '$work/none' does not exist" -- --screenshot "$work/none/shot.png" --data-dir "$work/d"
expect 1 "there is no display" -- --data-dir "$work/d"

# Bounds of the options that take numbers.
expect 2 "--window 16385x720 is out of range" -- --window 16385x720
expect 2 "--window 300x200 is out of range" -- --window 300x200
expect 2 "--after wants seconds of game time above 0 and up to 3600" -- --screenshot "$work/s.png" --after 3600.5
expect 2 "--after wants seconds" -- --screenshot "$work/s.png" --after nan
# Files that cannot be written or read as asked.
expect 1 "cannot write the screenshot '/dev/full': No space left on device" -- --screenshot /dev/full --after 0.1 --data-dir "$work/d"
expect 1 "cannot write the frame log '/dev/full': No space left on device" -- --screenshot "$work/s.png" --after 0.1 --frame-log /dev/full --data-dir "$work/d"
mkfifo "$work/pipe.conf"
expect 1 "settings file '$work/pipe.conf' is not a regular file" -- --config "$work/pipe.conf" --data-dir "$work/d"
expect 1 "settings file '/dev/zero' is not a regular file" -- --config /dev/zero --data-dir "$work/d"
mkdir -p "$work/few-assets/Sounds"
expect 1 "the asset folder '$work/few-assets' has no 'Theme1/ReelObjects/Object1.png'" -- --assets "$work/few-assets" --data-dir "$work/d"
expect 1 "there is no saved game in '$work/empty'" -- --ledger --data-dir "$work/empty"
expect 2 "--headless plays automatically: add --auto-spins N" -- --headless
expect 0 "played 3 spins; the balance is" -- --headless --auto-spins 3 --seed 1 --data-dir "$work/play"
expect 0 "the ledger agrees" -- --ledger --data-dir "$work/play"
expect 0 "Usage: slots" -- --help

[ "$failures" -eq 0 ] || exit 1
echo "refusal_test: every refusal was clear"
