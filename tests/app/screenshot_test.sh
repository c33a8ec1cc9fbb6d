#!/usr/bin/env bash
# Takes an offscreen screenshot of the machine screen, seeded and 1.5 s of game time in (an
# offscreen run counts game time in fixed frames), and checks it is a real picture.
#   screenshot_test.sh SLOTS PNG_CHECK
set -euo pipefail
slots=$1
png_check=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/slots-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$slots" --screenshot "$work/shot.png" --after 1.5 --scene GameScene --theme 1 --seed 1 \
  --data-dir "$work"
"$png_check" "$work/shot.png" 1280 720 1000
