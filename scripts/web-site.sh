#!/bin/bash
# Lays out the browser build as a web server serves it (make web runs it):
#
#   scripts/web-site.sh PROGRAM_DIR ASSET_DIR SITE_DIR
#
# PROGRAM_DIR holds slots.js and slots.wasm (build-web/src/web), ASSET_DIR the desktop build's
# baked pictures and sounds. SITE_DIR gets the page (web/), the program, the asset packs
# (scripts/pack-web.sh), the page's icons and pictures, the settings the page is served with
# (config/web.conf as settings.conf) and the service worker, which is told this build's files
# and a hash of them, so a changed build is a new offline copy.
set -euo pipefail

fail() { echo "web-site: $*" >&2; exit 1; }
[ $# -eq 3 ] || fail "usage: $0 PROGRAM_DIR ASSET_DIR SITE_DIR"
program=$1
assets=$2
site=$3
repo=$(cd "$(dirname "$0")/.." && pwd)
for file in "$program/slots.js" "$program/slots.wasm"; do
  [ -f "$file" ] || fail "no $file; build the program first (make web)"
done
[ -d "$assets/WebPage" ] || fail "no $assets/WebPage; bake the pictures first (make web)"

rm -rf "$site.new"
mkdir -p "$site.new/icons"
cp "$repo"/web/index.html "$repo"/web/page.js "$repo"/web/page.css \
  "$repo"/web/manifest.webmanifest "$site.new/"
cp "$program/slots.js" "$program/slots.wasm" "$site.new/"
cp "$assets"/WebPage/*.png "$site.new/icons/"
cp "$repo/config/web.conf" "$site.new/settings.conf"
"$repo/scripts/pack-web.sh" "$assets" /usr/share/fonts/truetype/dejavu "$site.new"

# Every file the page may load, relative to the page; the worker keeps them all.
files=$(cd "$site.new" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
build=$(cd "$site.new" && sha256sum $files | sha256sum | cut -c1-16)
{
  echo "const BUILD = '$build';"
  printf 'const FILES = [\n'
  printf "  '%s',\n" $files
  printf '];\n'
  cat "$repo/web/sw.js"
} >"$site.new/sw.js"

rm -rf "$site"
mv "$site.new" "$site"
echo "web-site: build $build in $site ($(du -sk "$site" | cut -f1) kB)"
