#!/usr/bin/env bash
# Measures the front end in a real window on a virtual display with the software renderer at
# 1280x720: frame times and CPU while the reels spin, start-up to the first frame, peak memory.
#   measure_window.sh SLOTS CLOSE_WINDOW [SPINS]
# Prints one summary; the raw frame log is kept when MEASURE_KEEP=DIR is set. The draws are
# seeded (MEASURE_SEED, default 1), so runs are alike (real time still varies the spins).
set -euo pipefail
slots=$1
close_window=$2
spins=${3:-3}

work=$(mktemp -d "${TMPDIR:-/tmp}/slots-measure.XXXXXX")
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "${MEASURE_KEEP:-}" ]; then mkdir -p "$MEASURE_KEEP" && cp "$work"/*.txt "$MEASURE_KEEP"/ || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "measure_window: $*" >&2; cat "$work/game.out" >&2 || true; exit 1; }
now_ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

source "$(dirname "$0")/../tests/app/virtual_display.sh"
start_virtual_display

launched=$(now_ms)
"$slots" --scene GameScene --theme 1 --data-dir "$work" --software --window 1280x720 \
  --seed "${MEASURE_SEED:-1}" --frame-log "$work/frames.txt" --print-object-position SpinBtn \
  >"$work/game.out" 2>&1 &
game_pid=$!
window=$(wait_for_game_window)
position=$(wait_for_object_position "$work/game.out" SpinBtn)
read -r x y <<<"$position"

ticks_per_second=$(getconf CLK_TCK)
: >"$work/spins.txt"
: >"$work/cpu.txt"
for _ in $(seq "$spins"); do
  clicked=$(now_ms)
  xdotool mousemove --window "$window" "$x" "$y" click 1
  # The reels turn from the click until the last one stops 4.5 s later; sample inside that.
  sleep 0.5
  t0=$(now_ms); c0=$(cpu_ticks "$game_pid")
  sleep 3.5
  t1=$(now_ms); c1=$(cpu_ticks "$game_pid")
  echo "$((clicked + 500)) $((clicked + 4000))" >>"$work/spins.txt"
  awk -v c="$((c1 - c0))" -v t="$((t1 - t0))" -v hz="$ticks_per_second" \
    'BEGIN { printf "%.3f\n", (c / hz) / (t / 1000.0) }' >>"$work/cpu.txt"
  sleep 3.5  # the result, a possible win count-up, then the next spin
done
peak_rss_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status")

"$close_window" "$window"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"

median() { sort -n | awk '{v[NR] = $1} END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
percentile() { sort -n | awk -v p="$1" '{v[NR] = $1} END { i = int(NR * p); if (i < 1) i = 1; print v[i] }'; }

first_frame=$(sed -n 's/^# startup_ms [0-9.]* first_frame_unix_ms \([0-9]*\)$/\1/p' "$work/frames.txt")
startup_in_process=$(sed -n 's/^# startup_ms \([0-9.]*\) .*/\1/p' "$work/frames.txt")
# Frames whose start falls inside a spin window (frame k starts first_frame + sum of the frame
# times before it).
awk -v first="$first_frame" 'NR == FNR { from[NR] = $1; to[NR] = $2; n = NR; next }
     /^#/ { next }
     { if ($1 > 0) t += $2; at = first + t
       for (i = 1; i <= n; ++i) if (at >= from[i] && at <= to[i]) { print $2, $3; break } }' \
  "$work/spins.txt" "$work/frames.txt" >"$work/spin_frames.txt"

frames=$(wc -l <"$work/spin_frames.txt")
slow=$(awk '$1 > 20.0 {n++} END {print n + 0}' "$work/spin_frames.txt")
echo "measure_window: software renderer, 1280x720, $spins spins, $frames frames sampled while spinning"
echo "  frame ms   median $(cut -d' ' -f1 "$work/spin_frames.txt" | median)  p99 $(cut -d' ' -f1 "$work/spin_frames.txt" | percentile 0.99)  over 20 ms: $slow"
echo "  fps        $(cut -d' ' -f1 "$work/spin_frames.txt" | median | awk '{printf "%.1f", 1000 / $1}') (from the median frame time)"
echo "  busy ms    median $(cut -d' ' -f2 "$work/spin_frames.txt" | median)  p99 $(cut -d' ' -f2 "$work/spin_frames.txt" | percentile 0.99)"
echo "  cpu        median $(median <"$work/cpu.txt") cores while spinning (per spin: $(tr '\n' ' ' <"$work/cpu.txt"))"
echo "  start-up   $((first_frame - launched)) ms from launch to the first frame shown ($startup_in_process ms inside the program)"
echo "  peak RSS   $((peak_rss_kb / 1024)) MB"
