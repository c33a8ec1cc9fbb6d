# Shared by the scripts that play the game in a real window on a virtual display. Source it,
# then call `begin_window_test NAME` before anything else.
#
# The game runs with --fixed-step and a seed, so game time is counted in frames and every draw
# is the one a headless run with that seed makes. The scripts wait on what they check (a stored
# value, a line the game prints, a frame count) and never on the clock: a loaded machine only
# makes the frames come slower. The one clock is `patience`, seconds of real time after which a
# wait gives up, so that a game that hangs fails with a message instead of holding the run.
patience=120

# A scratch folder `work`, removed at exit together with the game (`game_pid`) and Xvfb
# (`xvfb_pid`) when they still run; `fail MESSAGE` prints "NAME: MESSAGE" and the game's output
# (`$work/game.out`) and exits 1.
begin_window_test() {
  window_test=$1
  work=$(mktemp -d "${TMPDIR:-/tmp}/slots-$window_test.XXXXXX")
  xvfb_pid=""
  game_pid=""
  trap end_window_test EXIT
}
end_window_test() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
fail() {
  echo "$window_test: $*" >&2
  echo "--- game output ---" >&2
  cat "$work/game.out" >&2 || true
  exit 1
}

# wait_until WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds; fails
# naming WHAT it waited for when the game ends first or `patience` runs out.
wait_until() {
  local what=$1 deadline=$((SECONDS + patience))
  shift
  until "$@"; do
    if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then
      fail "the game ended while waiting for $what"
    fi
    [ "$SECONDS" -lt "$deadline" ] || fail "waited $patience s in vain for $what"
    sleep 0.1
  done
}

# Starts Xvfb on a free display (it picks one and tells which) and points DISPLAY at it; sets
# xvfb_pid. There is no sound card on a build machine; the dummy driver still runs the mixer.
# An X server resets itself when its last client leaves, and a game started during the reset
# finds no display: -noreset keeps it up for a script that starts the game more than once.
#   start_virtual_display [WIDTHxHEIGHT]   the display's size, 1280x720 unless given
start_virtual_display() {
  local size=${1:-1280x720}
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.err" &
  xvfb_pid=$!
  display_told() { [ -s "$work/display" ]; }
  wait_until "Xvfb to tell its display" display_told
  export DISPLAY=":$(cat "$work/display")"
  export SDL_AUDIODRIVER=dummy
}

# find_seed WHAT CHECK ARGUMENTS...: sets `seed` to the first seed from 1 whose first spin,
# played headless with ARGUMENTS (lines, bet, theme, settings), makes `CHECK DATA_FOLDER OUTPUT`
# succeed. The window then replays that spin frame for frame.
find_seed() {
  local what=$1 check=$2 candidate
  shift 2
  seed=""
  for candidate in $(seq 1 1000); do
    rm -rf "$work/search" && mkdir "$work/search"
    "$slots" --headless --auto-spins 1 --seed "$candidate" --data-dir "$work/search" "$@" \
      >"$work/search.out" 2>&1 || fail "automatic play with seed $candidate failed"
    if "$check" "$work/search" "$work/search.out"; then
      seed=$candidate
      break
    fi
  done
  [ -n "$seed" ] || fail "no seed from 1 to 1000 gives $what"
  echo "$window_test: seed $seed gives $what"
}

# stored_value FOLDER KEY: the value the store in FOLDER holds under KEY, empty when none.
stored_value() {
  sqlite3 "file:$1/prefs.sqlite3?mode=ro" "SELECT value FROM prefs WHERE key = '$2';" \
    2>/dev/null || true
}

# wait_for_stored FOLDER KEY VALUE WHAT: until the store in FOLDER holds VALUE under KEY (empty:
# until it holds nothing there); fails with what it holds instead.
wait_for_stored() {
  local folder=$1 key=$2 expected=$3 what=$4 deadline=$((SECONDS + patience)) now
  while now=$(stored_value "$folder" "$key"); [ "$now" != "$expected" ]; do
    if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then
      fail "the game ended before $what: $key is '$now', expected '$expected'"
    fi
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "$what: after $patience s the store holds '$now' under $key, expected '$expected'"
    sleep 0.1
  done
}

# start_game ARGUMENTS...: starts the game with its output in $work/game.out and one line per
# frame in $work/frames.log, and waits for its window (`window`).
start_game() {
  : >"$work/game.out"
  : >"$work/frames.log"
  "$slots" --frame-log "$work/frames.log" "$@" >"$work/game.out" 2>&1 &
  game_pid=$!
  wait_for_game_window
}

# The number of the last frame the game has finished, -1 before the first.
frame_count() {
  awk 'NF == 5 && $1 ~ /^[0-9]+$/ { n = $1 } END { print (n == "" ? -1 : n) }' "$work/frames.log"
}
# wait_frames N: until N more frames have ended. Input sent before the call is read by the
# second of them at the latest, so two clicks with a wait between them are never taken as one.
wait_frames() {
  local target=$(($(frame_count) + $1))
  frame_reached() { [ "$(frame_count)" -ge "$target" ]; }
  wait_until "the game to reach frame $target" frame_reached
}

# Closes the game's window ($window, through the $close_window helper) and checks that the game
# ($game_pid) ends cleanly.
close_game_window() {
  local status=0
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own"
  "$close_window" "$window"
  game_running() { kill -0 "$game_pid" 2>/dev/null; }
  local deadline=$((SECONDS + patience))
  while game_running; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game did not end within $patience s of closing its window"
    sleep 0.1
  done
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game exited with status $status after its window was closed"
}

# Sets `window` to the id of the game's window once it is there.
wait_for_game_window() {
  window=""
  window_shown() {
    window=$(xdotool search --name "Lucky Reels" 2>/dev/null | head -n 1) || true
    [ -n "$window" ]
  }
  wait_until "a window named Lucky Reels" window_shown
}

# wait_for_object_position NAME [FILE]: sets `position` to "X Y", where the game (started with
# --print-object-position NAME, its output in FILE, $work/game.out unless given) says the object
# is in the window once the screen has settled.
wait_for_object_position() {
  local name=$1 output=${2:-$work/game.out}
  position=""
  position_told() {
    grep -q "^object $name not found" "$output" && fail "the screen has no $name"
    position=$(sed -n "s/^object $name at window \([0-9-]*\) \([0-9-]*\)\$/\1 \2/p" "$output")
    [ -n "$position" ]
  }
  wait_until "the game to tell where $name is" position_told
}

# click X Y: a press and release of the left button at X,Y in the game's window.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
