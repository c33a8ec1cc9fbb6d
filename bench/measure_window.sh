#!/usr/bin/env bash
# Measures the front end in real windows on a virtual display with the software renderer: for
# each window size, the game once drawing only what changes (as it plays) and once drawing
# everything every frame (--draw-everything), side by side in one run. Per run: frame times,
# busy time and CPU per frame while the reels spin, pixels drawn per frame, start-up to the first
# frame and peak memory.
#   measure_window.sh SLOTS CLOSE_WINDOW [SPINS]
# MEASURE_SIZES (default "1280x720 1920x1080 2560x1440") and MEASURE_WAYS (default
# "changes everything") choose the runs; the raw logs are kept when MEASURE_KEEP=DIR is set.
# The draws are seeded (MEASURE_SEED, default 1), so runs are alike (real time still varies the
# spins).
set -euo pipefail
slots=$1
close_window=$2
spins=${3:-5}
sizes=${MEASURE_SIZES:-1280x720 1920x1080 2560x1440}
ways=${MEASURE_WAYS:-changes everything}

work=$(mktemp -d "${TMPDIR:-/tmp}/slots-measure.XXXXXX")
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "${MEASURE_KEEP:-}" ]; then mkdir -p "$MEASURE_KEEP" && cp -r "$work"/runs "$MEASURE_KEEP"/ || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../tests/app/virtual_display.sh"
# After the shared helpers, so that theirs report through this one.
fail() { echo "measure_window: $*" >&2; cat "$run/game.out" >&2 || true; exit 1; }
now_ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
median() { sort -n | awk '{v[NR] = $1} END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
percentile() { sort -n | awk -v p="$1" '{v[NR] = $1} END { i = int(NR * p); if (i < 1) i = 1; print v[i] }'; }
maximum() { sort -n | tail -n 1; }

# The display holds the largest window asked for.
largest=$(for s in $sizes; do echo "$s"; done | awk -Fx '{ if ($1 * $2 > best) { best = $1 * $2; size = $0 } } END { print size }')
run=$work
start_virtual_display "$largest"
ticks_per_second=$(getconf CLK_TCK)

# measure SIZE WAY: one run of the game; prints its line of the table.
measure() {
  local size=$1 way=$2 flags=()
  [ "$way" = everything ] && flags=(--draw-everything)
  run="$work/runs/$size-$way"
  mkdir -p "$run/data"
  local launched
  launched=$(now_ms)
  "$slots" --scene GameScene --theme 1 --data-dir "$run/data" --software --window "$size" \
    "${flags[@]}" --seed "${MEASURE_SEED:-1}" --frame-log "$run/frames.txt" \
    --print-object-position SpinBtn >"$run/game.out" 2>&1 &
  game_pid=$!
  local x y
  wait_for_game_window
  wait_for_object_position SpinBtn "$run/game.out"
  read -r x y <<<"$position"

  : >"$run/spins.txt"
  : >"$run/cpu.txt"
  local clicked t0 t1 c0 c1
  for _ in $(seq "$spins"); do
    clicked=$(now_ms)
    xdotool mousemove --window "$window" "$x" "$y" click 1
    # The reels turn from the click until the last one stops 4.5 s later; sample inside that.
    sleep 0.5
    t0=$(now_ms); c0=$(cpu_ticks "$game_pid")
    sleep 3.5
    t1=$(now_ms); c1=$(cpu_ticks "$game_pid")
    echo "$((clicked + 500)) $((clicked + 4000))" >>"$run/spins.txt"
    echo "$((c1 - c0)) $((t1 - t0))" >>"$run/cpu.txt"
    sleep 3.5  # the result, a possible win count-up, then the next spin
  done
  local peak_rss_kb
  peak_rss_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status")

  "$close_window" "$window"
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game exited with status $status ($size, drawing $way)"

  local first_frame
  first_frame=$(sed -n 's/^# startup_ms [0-9.]* first_frame_unix_ms \([0-9]*\)$/\1/p' "$run/frames.txt")
  # Frames whose start falls inside a spin window (frame k starts first_frame + sum of the
  # frame times before it): frame ms, busy ms, pixels drawn, pixels copied.
  awk -v first="$first_frame" 'NR == FNR { from[NR] = $1; to[NR] = $2; n = NR; next }
       /^#/ { next }
       { if ($1 > 0) t += $2; at = first + t
         for (i = 1; i <= n; ++i) if (at >= from[i] && at <= to[i]) { print $2, $3, $4, $5; break } }' \
    "$run/spins.txt" "$run/frames.txt" >"$run/spin_frames.txt"
  local frames cpu_ms_per_frame cores
  frames=$(wc -l <"$run/spin_frames.txt")
  [ "$frames" -gt 0 ] || fail "no frames were logged while the reels turned ($size, drawing $way)"
  # CPU time over the sampled windows, shared out over the frames in them.
  read -r cpu_ms_per_frame cores < <(awk -v hz="$ticks_per_second" -v frames="$frames" \
    '{ c += $1; t += $2 } END { printf "%.2f %.2f\n", c / hz * 1000 / frames, (c / hz) / (t / 1000) }' "$run/cpu.txt")
  printf '%-10s %-10s %6d %7s %6s %6s %5d %7s %7s %6s %9s %9s %7d %5d\n' "$size" "$way" "$frames" \
    "$(cut -d' ' -f1 "$run/spin_frames.txt" | median)" \
    "$(cut -d' ' -f1 "$run/spin_frames.txt" | percentile 0.99)" \
    "$(cut -d' ' -f1 "$run/spin_frames.txt" | maximum)" \
    "$(awk '$1 > 20.0 {n++} END {print n + 0}' "$run/spin_frames.txt")" \
    "$(cut -d' ' -f2 "$run/spin_frames.txt" | median)" "$cpu_ms_per_frame" "$cores" \
    "$(cut -d' ' -f3 "$run/spin_frames.txt" | median)" \
    "$(cut -d' ' -f4 "$run/spin_frames.txt" | median)" \
    "$((first_frame - launched))" "$((peak_rss_kb / 1024))"
}

echo "measure_window: software renderer under Xvfb, $spins spins per run, frames sampled while the reels turn"
printf '%-10s %-10s %6s %7s %6s %6s %5s %7s %7s %6s %9s %9s %7s %5s\n' size drawing frames \
  "frame" p99 max ">20ms" busy "cpu ms" cores drawn copied start peak
printf '%-10s %-10s %6s %7s %6s %6s %5s %7s %7s %6s %9s %9s %7s %5s\n' "" "" "" \
  "ms" ms ms "" "ms" "/frame" "" "px" "px" "ms" "MB"
for size in $sizes; do
  for way in $ways; do
    measure "$size" "$way"
  done
done
echo "(frame, busy, drawn and copied are medians; drawn: pixels the pictures wrote per frame;"
echo " copied: the finished picture onto the window; start: launch to the first frame shown)"
