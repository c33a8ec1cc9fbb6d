#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need. Asks apt only when
# something is missing, so a second run costs nothing.
set -euo pipefail

packages=(
  cmake g++ clang libclang-rt-14-dev pkg-config
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcairo2-dev libpango1.0-dev libvorbis-dev
  fonts-dejavu-core fonts-noto-color-emoji
  libcurl4-openssl-dev
  libx11-dev xvfb xdotool sqlite3
  clang-format tzdata
  nodejs
)
# More for one target, e.g. the browser tests' chromium: scripts/install-deps.sh chromium
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "install-deps: these packages are missing and this user cannot install them: ${missing[*]}" >&2
  echo "install-deps: ask an administrator to run: apt-get install ${missing[*]}" >&2
  exit 1
fi
# tzdata asks for a time zone on a fresh system unless told not to.
"${run[@]}" apt-get update
"${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
