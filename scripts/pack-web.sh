#!/bin/bash
# Packs the baked pictures and sounds for the page (make web runs it): one pack the page loads
# before the game starts, and the ones it fetches after the first frame.
#
#   scripts/pack-web.sh ASSET_DIR FONT_DIR OUT_DIR
#
# ASSET_DIR is a desktop build's baked folder, FONT_DIR holds DejaVuSans.ttf and
# DejaVuSans-Bold.ttf, OUT_DIR gets packs/<name>.js and packs/<name>.data (emscripten's
# file_packager: the script puts its data into the running page's file system, under /assets
# and /fonts). Sounds go as Ogg Vorbis only; the WAV copies the desktop's sound check reads stay
# behind. Every other file of ASSET_DIR must land in exactly one pack, so a new picture is never
# silently missing from the page.
#
# The packs (src/web/AssetPacks.h names them in the program):
#   start     the main menu and its theme selection, their sounds and popups, the fonts
#
# The fonts are cut down to the letters the game can draw (the texts are English: Latin letters
# with their accents, punctuation, arrows and a few signs; SDL_ttf draws a box for any other), by
# fontTools (Debian's python3-fonttools, which make web installs): a whole DejaVu font is ten
# times the size, and the fonts are part of the download before the first screen.
#   machine   the machine screen's shared pictures and sounds (Common/, the rest of Sounds/)
#   themeN    ThemeN/, the theme's own machine, bonus game, double-up and instructions
set -euo pipefail

fail() { echo "pack-web: $*" >&2; exit 1; }
[ $# -eq 3 ] || fail "usage: $0 ASSET_DIR FONT_DIR OUT_DIR"
assets=$(cd "$1" && pwd) || fail "no asset folder '$1'; build the desktop's assets first"
fonts=$2
out=$3
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  [ -f "$fonts/$font" ] || fail "no $fonts/$font (Debian's fonts-dejavu-core; make deps installs it)"
done
packager=/usr/share/emscripten/tools/file_packager
[ -x "$packager" ] || fail "no $packager; make web-deps installs emscripten"
# Debian's own python, which has Debian's fontTools (another python on the PATH may not).
fonttools=(/usr/bin/python3 -m fontTools.subset)
"${fonttools[@]}" --help >/dev/null 2>&1 ||
  fail "no fontTools for /usr/bin/python3; apt-get install python3-fonttools (make web does)"
font_letters='U+0020-007E,U+00A0-017F,U+2010-205E,U+20AC,U+2122,U+2190-21FF,U+2212,U+25A0-25FF'

# What the main menu shows and plays (its scene builder and the popups it opens).
start_files=(
  MainMenu/
  Common/UI/
  Common/Effects/
  Common/Popups/dim.png
  Common/Popups/message.png
  Sounds/click.ogg
  Sounds/music_main.ogg
  Sounds/music_theme_select.ogg
)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# Every packable file, relative to the asset folder.
(cd "$assets" && find . -type f ! -name '.*' ! -name '*.wav' | sed 's|^\./||' | sort) >"$stage/all"
[ -s "$stage/all" ] || fail "the asset folder '$assets' is empty"

pack_of() {
  local file=$1 entry
  for entry in "${start_files[@]}"; do
    if [[ "$entry" == */ && "$file" == "$entry"* ]] || [[ "$file" == "$entry" ]]; then
      echo start
      return
    fi
  done
  case "$file" in
    Common/* | Sounds/*) echo machine ;;
    Theme[0-9]/*) echo "theme${file:5:1}" ;;
    WebPage/*) echo page ;;  # the page's own pictures, served beside it (web-site.sh)
    *) echo "" ;;
  esac
}

while read -r file; do
  pack=$(pack_of "$file")
  [ -n "$pack" ] || fail "'$file' belongs to no pack; add it to one in $0"
  [ "$pack" != page ] || continue
  mkdir -p "$stage/$pack/assets/$(dirname "$file")"
  cp "$assets/$file" "$stage/$pack/assets/$file"
done <"$stage/all"
for entry in "${start_files[@]}"; do
  grep -q "^${entry%/}" "$stage/all" || fail "the asset folder has no '$entry' for the start pack"
done

mkdir -p "$stage/start/fonts"
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  "${fonttools[@]}" "$fonts/$font" --unicodes="$font_letters" --layout-features='*' \
    --output-file="$stage/start/fonts/$font" 2>"$stage/fonttools.log" ||
    { cat "$stage/fonttools.log" >&2; fail "fontTools could not cut down $font"; }
done

mkdir -p "$out/packs"
rm -f "$out"/packs/*.js "$out"/packs/*.data
for dir in "$stage"/*/; do
  pack=$(basename "$dir")
  # The marker the program looks for; a pack's files all appear in the page's file system at
  # once, so it is there exactly when the rest is.
  mkdir -p "$dir/assets/packs-arrived"
  : >"$dir/assets/packs-arrived/$pack"
  preload=("$dir/assets@/assets")
  [ -d "$dir/fonts" ] && preload+=("$dir/fonts@/fonts")
  # It reminds every run that the program needs -sFORCE_FILESYSTEM (src/web links with it).
  if ! (cd "$out" && "$packager" "packs/$pack.data" --preload "${preload[@]}" \
    --js-output="packs/$pack.js" --no-node >/dev/null 2>"$stage/packager.log"); then
    cat "$stage/packager.log" >&2
    fail "file_packager failed for '$pack'"
  fi
  grep -v 'Remember to build the main file with' "$stage/packager.log" >&2 || true
  echo "pack-web: $pack $(du -k "$out/packs/$pack.data" | cut -f1) kB"
done
