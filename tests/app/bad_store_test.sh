#!/usr/bin/env bash
# The real program started on data folders whose store is spoiled, unusable or in use: each case
# gives one clear line; a bad file is kept aside and the game starts afresh; only where no balance
# can be kept at all (read-only, full disk, another copy running, also through a link) does it exit
# non-zero, and then the player's file is left exactly as it was. An audit (--ledger) of a bad
# file says so and leaves it as it was.
#   bad_store_test.sh SLOTS
set -uo pipefail
slots=$1

work=$(mktemp -d "${TMPDIR:-/tmp}/slots-bad-store.XXXXXX")
first_copy=
cleanup() {
  [ -n "$first_copy" ] && kill "$first_copy" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run DATA_DIR [WRAPPER...]: one short offscreen run of the game; sets $status and $output.
run() {
  local data=$1
  shift
  status=0
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 "$@" "$slots" --data-dir "$data" \
             --screenshot "$work/shot.png" --after 0.1 2>&1) || status=$?
}

# expect_audit_refused NAME: `slots --ledger` on the spoiled store of case NAME names it, exits
# non-zero and changes nothing.
expect_audit_refused() {
  local name=$1 data=$work/$1 status=0 output before
  before=$(ls -l "$data" | grep prefs)
  output=$(timeout 30 "$slots" --ledger --data-dir "$data" 2>&1) || status=$?
  if [ "$status" -eq 0 ] || { [[ "$output" != *"'$data/prefs.sqlite3' is damaged ("* ]] &&
                               [[ "$output" != *"there is no saved game in '$data'"* ]]; }; then
    fail "$name: the audit gave status $status; it said:"$'\n'"$output"
  fi
  [ "$(ls -l "$data" | grep prefs)" = "$before" ] ||
    fail "$name: the audit changed the folder: $(ls -la "$data")"
  if [ -f "$work/$name.original" ] && ! cmp -s "$data/prefs.sqlite3" "$work/$name.original"; then
    fail "$name: the audit changed the spoiled file"
  fi
}

# expect_set_aside NAME TEXT: the store of case NAME was put aside and a fresh one started.
expect_set_aside() {
  local name=$1 text=$2 data=$work/$1
  expect_audit_refused "$name"
  run "$data"
  if [ "$status" -ne 0 ] || [[ "$output" != *"$text"* ]] ||
     [[ "$output" != *"a fresh store was started"* ]]; then
    fail "$name: status $status, expected 0 with '$text'; it said:"$'\n'"$output"
    return
  fi
  local kept
  kept=$(find "$data" -maxdepth 1 -name 'prefs.sqlite3.corrupt-*' ! -name '*-wal' ! -name '*-shm')
  if [ -z "$kept" ] || [ ! -f "$data/prefs.sqlite3" ] || [ -L "$data/prefs.sqlite3" ]; then
    fail "$name: no copy kept aside, or no fresh store: $(ls -la "$data")"
  elif [ -f "$work/$name.original" ] && ! cmp -s "$kept" "$work/$name.original"; then
    fail "$name: the copy kept aside differs from the spoiled file"
  fi
}

# A spoiled file, and a copy of it to compare the kept one with.
spoil() {
  local name=$1
  mkdir -p "$work/$name"
  cat > "$work/$name/prefs.sqlite3"
  cp "$work/$name/prefs.sqlite3" "$work/$name.original"
}

head -c 8192 /dev/urandom | spoil random-bytes
expect_set_aside random-bytes "not a database"

# A real store of a played game, then spoiled three ways.
run "$work/played"
[ "$status" -eq 0 ] || fail "a first run on a fresh folder failed: $output"
sqlite3 "$work/played/prefs.sqlite3" "PRAGMA wal_checkpoint(TRUNCATE);
  INSERT INTO prefs VALUES('filler', 'string', printf('%.*c', 20000, 'x'));" >/dev/null
head -c 6000 "$work/played/prefs.sqlite3" | spoil truncated
expect_set_aside truncated "was not a readable store"
{ printf 'SQLite format 2\0'; tail -c +17 "$work/played/prefs.sqlite3"; } | spoil damaged-header
expect_set_aside damaged-header "not a database"
mkdir -p "$work/wrong-layout"
sqlite3 "$work/wrong-layout/prefs.sqlite3" \
  "CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL, value);
   INSERT INTO prefs VALUES('GameMoneyForSlot', 'int', 5);"
cp "$work/wrong-layout/prefs.sqlite3" "$work/wrong-layout.original"
expect_set_aside wrong-layout "another layout than this game's"
ledger_layout() {
  mkdir -p "$work/$1"
  sqlite3 "$work/$1/prefs.sqlite3" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);
     INSERT INTO prefs VALUES('GameMoneyForSlot', 'int', 5); $2"
  cp "$work/$1/prefs.sqlite3" "$work/$1.original"
}
ledger_layout ledger-view "CREATE TABLE other(seq, at, amount, reason, balance);
                           CREATE VIEW ledger AS SELECT * FROM other;"
expect_set_aside ledger-view "a view named 'ledger'"
ledger_layout ledger-without-key "CREATE TABLE ledger(seq INTEGER, at TEXT, amount INTEGER,
                                                      reason TEXT, balance INTEGER);"
expect_set_aside ledger-without-key "its ledger table has another layout than this game's"

mkdir -p "$work/folder/prefs.sqlite3"
expect_set_aside folder "it is a folder"
mkdir -p "$work/pipe" && mkfifo "$work/pipe/prefs.sqlite3"
expect_set_aside pipe "it is a named pipe"
mkdir -p "$work/broken-link" && ln -s "$work/nowhere/prefs.sqlite3" "$work/broken-link/prefs.sqlite3"
expect_set_aside broken-link "which does not exist"
[ -e "$work/nowhere" ] && fail "broken-link: the game made the folder the link pointed into"

# expect_refused NAME TEXT [WRAPPER...]: a non-zero exit with TEXT, the store not touched.
expect_refused() {
  local name=$1 text=$2
  shift 2
  local before
  before=$(sqlite3 "$work/$name/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'GameMoneyForSlot'")
  run_headless "$work/$name" "$@"
  if [ "$status" -ne 1 ] || [[ "$output" != *"$text"* ]]; then
    fail "$name: status $status, expected 1 with '$text'; it said:"$'\n'"$output"
  fi
  chmod -R u+w "$work/$name"
  local after
  after=$(sqlite3 "$work/$name/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'GameMoneyForSlot'")
  [ "$before" = "$after" ] && [ "$before" = 123456 ] ||
    fail "$name: the balance was $before before and $after after"
  ls "$work/$name" | grep -q corrupt && fail "$name: a sound store was set aside"
}

# A store holding a balance, for the cases that must leave it alone.
store_with_balance() {
  mkdir -p "$work/$1"
  sqlite3 "$work/$1/prefs.sqlite3" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);
     INSERT INTO prefs VALUES('GameMoneyForSlot', 'int', 123456);"
}

# Root may write to anything; the permission cases run as a player would. That player may not
# reach this build at all (a clone in a home only its owner can enter), so they run a copy of the
# program from the scratch folder, in automatic play, which needs no pictures.
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$work"
fi
mkdir -p "$work/bin"
cp "$slots" "$work/bin/slots"
chmod 755 "$work/bin" "$work/bin/slots"

# run_headless DATA [WRAPPER...]: that copy started on DATA for one spin; sets $status and $output.
run_headless() {
  local data=$1
  shift
  status=0
  output=$(timeout 30 "$@" "$work/bin/slots" --data-dir "$data" --headless --auto-spins 1 2>&1) ||
    status=$?
}
store_with_balance read-only-file
chmod 444 "$work/read-only-file/prefs.sqlite3"
[ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$work/read-only-file"
expect_refused read-only-file "prefs.sqlite3' is read-only" "${as_player[@]}"
store_with_balance read-only-folder
[ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$work/read-only-folder"
chmod 555 "$work/read-only-folder"
expect_refused read-only-folder "the data folder '$work/read-only-folder' is read-only" "${as_player[@]}"

# A full disk: no file may grow (the limit of ulimit -f, which needs no rights).
store_with_balance full-disk
expect_refused full-disk "The disk may be full" bash -c 'trap "" XFSZ; ulimit -f 0; exec "$@"' full-disk
mkdir -p "$work/full-fresh"
run "$work/full-fresh" bash -c 'trap "" XFSZ; ulimit -f 0; exec "$@"' full-disk
[ "$status" -eq 1 ] && [[ "$output" == *"The disk may be full"* ]] ||
  fail "full-fresh: status $status; it said:"$'\n'"$output"
ls "$work/full-fresh" | grep -q prefs && fail "full-fresh: a store that could not be made was left:" \
  "$(ls -la "$work/full-fresh")"

# Two copies on one folder: the second says which folder is in use and leaves.
mkdir -p "$work/shared"
env -u DISPLAY -u WAYLAND_DISPLAY "$slots" --data-dir "$work/shared" \
  --screenshot "$work/first.png" --after 3600 >/dev/null 2>&1 &
first_copy=$!
for _ in $(seq 1 100); do
  grep -q "random seed" "$work/shared/slots.log" 2>/dev/null && break
  sleep 0.1
done
run "$work/shared"
if [ "$status" -ne 1 ] ||
   [[ "$output" != *"the data folder '$work/shared' is in use by another copy of the game"* ]]; then
  fail "second copy: status $status; it said:"$'\n'"$output"
fi
# Another folder whose store is a link to the one in use: the file itself is locked.
mkdir -p "$work/symbolic-link" "$work/hard-link"
ln -s "$work/shared/prefs.sqlite3" "$work/symbolic-link/prefs.sqlite3"
ln "$work/shared/prefs.sqlite3" "$work/hard-link/prefs.sqlite3"
for link in symbolic-link hard-link; do
  run "$work/$link"
  if [ "$status" -ne 1 ] || [[ "$output" != *"prefs.sqlite3' is in use by another copy of the game"* ]]
  then
    fail "$link: status $status; it said:"$'\n'"$output"
  fi
done
kill "$first_copy"
wait "$first_copy" 2>/dev/null
first_copy=
run "$work/shared"
[ "$status" -eq 0 ] || fail "after the first copy ended the folder stayed locked: $output"

[ "$failures" -eq 0 ] || exit 1
echo "bad_store_test: every spoiled, unusable or busy store gave the expected outcome"
