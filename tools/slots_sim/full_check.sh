#!/bin/sh
# The simulator's full check: every theme at 1, 10 and 20 lines, SPINS spins each, against the
# exact pay sheet. Every case runs even when one disagrees; the exit status is 1 if any did.
#   full_check.sh SLOTS_SIM SPINS JOBS [OUTPUT]
set -u
sim="$1"
spins="$2"
jobs="$3"
output="${4:-/dev/null}"
status=0
: > "$output"
for theme in 1 2 3; do
  for lines in 1 10 20; do
    echo "== theme $theme, $lines lines, $spins spins ==" | tee -a "$output"
    if ! "$sim" --spins "$spins" --lines "$lines" --bet 100 --theme "$theme" \
        --seed "$((theme * 1000 + lines))" --jobs "$jobs" | tee -a "$output"; then
      status=1
    fi
  done
done
exit $status
