# Shared by the scripts that play the game in a real window on a virtual display. Source it,
# then call `begin_window_test NAME` before anything else.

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

# Starts Xvfb on a free display (it picks one and tells which) and points DISPLAY at it; sets
# xvfb_pid. There is no sound card on a build machine; the dummy driver still runs the mixer.
#   start_virtual_display [WIDTHxHEIGHT]   the display's size, 1280x720 unless given
start_virtual_display() {
  local size=${1:-1280x720}
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { cat "$work/xvfb.err" >&2; fail "Xvfb did not start"; }
  export DISPLAY=":$(cat "$work/display")"
  export SDL_AUDIODRIVER=dummy
}

# Closes the game's window ($window, through the $close_window helper) and checks that the game
# ($game_pid) ends cleanly within 10 s.
close_game_window() {
  local status=0
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own"
  "$close_window" "$window"
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 10 s of closing its window"
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game exited with status $status after its window was closed"
}

# Prints the id of the game's window once it is there.
wait_for_game_window() {
  local window
  window=$(timeout 20 xdotool search --sync --name "Lucky Reels" | head -n 1) || true
  [ -n "$window" ] || fail "no window named Lucky Reels appeared"
  echo "$window"
}

# Prints "X Y", where the game (started with --print-object-position NAME, output in FILE) says
# the object is in the window once the screen has settled.
wait_for_object_position() {
  local file=$1 name=$2 position=""
  for _ in $(seq 100); do
    position=$(sed -n "s/^object $name at window \([0-9-]*\) \([0-9-]*\)\$/\1 \2/p" "$file")
    [ -n "$position" ] && break
    grep -q "^object $name not found" "$file" && fail "the screen has no $name"
    sleep 0.1
  done
  [ -n "$position" ] || fail "the game did not report where $name is"
  echo "$position"
}
