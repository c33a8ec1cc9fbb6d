#!/usr/bin/env bash
# Builds, for WebAssembly, every library the browser build of the game links: SDL2, zlib, libpng,
# SDL2_image (PNG only), FreeType, SDL2_ttf, libogg, libvorbis, SDL2_mixer (Ogg Vorbis and WAV
# only) and SQLite. Each comes from Debian's own source package (`apt-get source`) at the version
# the desktop build links, compiled by Debian's emscripten, so the browser and the desktop run the
# same library code with Debian's patches. Emscripten's ports are never used: they download.
#
#   scripts/build-web-deps.sh           build what is missing; with the cache in place, nothing
#   scripts/build-web-deps.sh --prefix  print the folder the libraries are installed in (for
#                                       emcmake cmake -DSLOTS_WEB_DEPS=...); fails if not built
#
# The libraries go to $SLOTS_WEB_DEPS_CACHE/<key>/ (default $XDG_CACHE_HOME/lucky-reels-web, or
# ~/.cache/lucky-reels-web), shared by every clone and worktree of this user. The key is a hash
# of the desktop's package versions, the emscripten version and this script, so a Debian update
# or a change here builds a fresh set beside the old one, and nothing is ever half replaced: the
# set counts as built only once its last step (a probe program run under node) has passed. JOBS
# sets the parallel compile jobs (default: every core).
#
# What Debian's emscripten (3.1.6) needs, found out on bookworm:
# - Its cache is frozen (FROZEN_CACHE in /usr/share/emscripten/.emscripten) and holds the system
#   libraries prebuilt, read-only under /usr/share/emscripten/cache. It works for any user as it
#   is. EM_CACHE must NOT point to a writable folder: a frozen cache cannot be filled, so every
#   compile then fails with "FROZEN_CACHE is set, but cache file is missing".
# - Its optimising link steps run tools/acorn-optimizer.js under node, which needs the `acorn`
#   module of Debian's node-acorn in /usr/share/nodejs. Debian's own nodejs looks there; another
#   build of node on the PATH (NodeSource's) does not, and every link at -O1 or above then fails
#   with "Cannot find module 'acorn'". NODE_PATH=/usr/share/nodejs mends it.
# - Node 18 and later have a global fetch(), which the JavaScript that emcc 3.1.6 writes prefers
#   for loading its .wasm, and which cannot read a file path; a program run under node needs
#   --no-experimental-fetch (in NODE_OPTIONS for CMake's configure checks). Browsers are not
#   affected.
# - emcmake hands CMake node with --experimental-wasm-threads as the emulator for configure checks
#   that run a program, an option node 20 refuses (exit code 9). Emscripten's own type-size check
#   runs one, and then reports every size as 9: libogg stops at "No 16 bit type found". Every
#   emcmake here names plain node as the emulator (-DCMAKE_CROSSCOMPILING_EMULATOR), which emcmake
#   then leaves as it is.
# - No EMCC_* setting is needed. emcc links Emscripten's own SDL 1 emulation (USE_SDL=1) unless
#   told otherwise, so whatever links the SDL2 built here passes -sUSE_SDL=0.
# - emcc reads -lSDL2_mixer as "use the SDL2_mixer port" (USE_SDL_MIXER=2), which pulls in the
#   SDL2, Vorbis and Ogg ports and fails on the frozen cache ("Attempt to lock the cache but
#   FROZEN_CACHE is set"). Every library built here is linked by the path of its archive.
set -euo pipefail

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
self="$script_dir/$(basename "${BASH_SOURCE[0]}")"
probe_source="$script_dir/web-deps-probe.c"
jobs="${JOBS:-$(nproc)}"
cache_root="${SLOTS_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lucky-reels-web}"

say() { echo "build-web-deps: $*"; }
fail() {
  echo "build-web-deps: $*" >&2
  exit 1
}

# The desktop's library packages, by the -dev package the desktop build installs, in build order.
# Each line: a short name for the logs, then the Debian binary package whose source is built.
libraries=(
  "zlib zlib1g-dev"
  "libpng libpng-dev"
  "freetype libfreetype-dev"
  "libogg libogg-dev"
  "libvorbis libvorbis-dev"
  "sdl2 libsdl2-dev"
  "sdl2-image libsdl2-image-dev"
  "sdl2-ttf libsdl2-ttf-dev"
  "sdl2-mixer libsdl2-mixer-dev"
  "sqlite libsqlite3-dev"
)

# The source package and its version behind an installed binary package.
desktop_source() {
  local package="$1" found
  if ! found="$(dpkg-query -W -f='${Status}|${source:Package} ${source:Version}' "$package" 2>/dev/null)" ||
    [[ "$found" != "install ok installed|"* ]]; then
    fail "the desktop's $package is not installed, so its version is unknown; run make deps first"
  fi
  echo "${found#*|}"
}

desktop_versions=()
for entry in "${libraries[@]}"; do
  desktop_versions+=("${entry%% *} $(desktop_source "${entry#* }")")
done

if [ -n "${EM_CACHE:-}" ]; then
  say "ignoring EM_CACHE=$EM_CACHE: Debian's emscripten has a frozen cache of its own"
  unset EM_CACHE
fi

emscripten_version() {
  dpkg-query -W -f='${Status}|${Version}' emscripten 2>/dev/null | sed -n 's/^install ok installed|//p'
}

cache_key() {
  {
    printf '%s\n' "${desktop_versions[@]}"
    echo "emscripten $(emscripten_version)"
    sha256sum "$self" "$probe_source" | cut -d' ' -f1
  } | sha256sum | cut -c1-16
}

if [ "${1:-}" = "--prefix" ]; then
  prefix="$cache_root/$(cache_key)"
  [ -e "$prefix/.complete" ] || fail "the libraries are not built yet (no $prefix); run make web-deps"
  echo "$prefix"
  exit 0
elif [ $# -gt 0 ]; then
  fail "unknown option '$1'; the only option is --prefix"
fi

# ---- Debian packages: the compiler, and what unpacking and building the sources needs ----------
tools=(emscripten dpkg-dev xz-utils cmake make gcc tcl python3)
missing=()
for package in "${tools[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
run=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 && run=(sudo)
fi
as_root() {
  if [ "$(id -u)" -ne 0 ] && [ ${#run[@]} -eq 0 ]; then
    fail "this user cannot run '$*'; ask an administrator to run it"
  fi
  "${run[@]}" "$@"
}
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

prefix="$cache_root/$(cache_key)"
if [ -e "$prefix/.complete" ]; then
  say "up to date in $prefix"
  exit 0
fi

mkdir -p "$cache_root"
# Two clones building at once would write the same folder; the second waits and then finds the
# first one's set.
exec 9>"$cache_root/.lock"
if ! flock -n 9; then
  say "another build holds $cache_root/.lock; waiting for it"
  flock 9
fi
if [ -e "$prefix/.complete" ]; then
  say "up to date in $prefix (built meanwhile)"
  exit 0
fi

started=$SECONDS
# The libraries' CMake packages and pkg-config files name the prefix, so it is built in place and
# marked complete last; an unfinished set from a killed run is removed and built again.
rm -rf "$prefix"
work="$prefix.work"
rm -rf "$work"
mkdir -p "$prefix" "$work/src" "$work/build" "$work/logs"

# ---- Sources: Debian's, so apt needs a deb-src entry beside the deb one ------------------------
has_deb_src() {
  grep -Eqs '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources
}
if ! has_deb_src; then
  # Mirrors the machine's own Debian entry, so sources come from the archive its packages do.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    say "adding /etc/apt/sources.list.d/debian-src.sources (deb-src beside debian.sources)"
    sed 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  elif grep -Eqs '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list; then
    say "adding /etc/apt/sources.list.d/debian-src.list (deb-src beside sources.list)"
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list |
      as_root tee /etc/apt/sources.list.d/debian-src.list >/dev/null
  else
    fail "apt has no Debian entry to mirror as deb-src; add a deb-src line for Debian 12 (bookworm)"
  fi
  as_root apt-get update
fi

# The archive keeps only the newest Debian revisions of a package, so when the desktop's own one
# has gone (a security update it has not taken yet), a newer revision of the same upstream release
# is built: the same library code with at most further fixes. They are tried newest first, as a
# mirror may list a revision whose files it does not have.
sources_to_try() {
  local name="$1" version="$2" available
  available="$(apt-cache showsrc --only-source "$name" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)"
  if grep -qxF "$version" <<<"$available"; then
    echo "$version"
    return
  fi
  while read -r other; do
    if [ -n "$other" ] && [ "${other%-*}" = "${version%-*}" ] && dpkg --compare-versions "$other" gt "$version"; then
      echo "$other"
    fi
  done <<<"$available" | sort -r -V
}

declare -A source_dir
manifest=()
for line in "${desktop_versions[@]}"; do
  read -r short name version <<<"$line"
  mapfile -t candidates < <(sources_to_try "$name" "$version")
  if [ ${#candidates[@]} -eq 0 ]; then
    fail "Debian's archive has no source of $name ${version%-*} (the desktop has $version); " \
      "update the desktop's packages (apt-get upgrade) and run again"
  fi
  chosen=""
  for candidate in "${candidates[@]}"; do
    [ "$candidate" = "$version" ] || say "$name $version is not in the archive; trying $candidate, the same release"
    say "fetching $name $candidate"
    if (cd "$work/src" && apt-get source -q --only-source -o APT::Sandbox::User=root "$name=$candidate") \
      >"$work/logs/$short-source.log" 2>&1; then
      chosen="$candidate"
      break
    fi
    grep '^E:' "$work/logs/$short-source.log" >&2 || tail -n 5 "$work/logs/$short-source.log" >&2
  done
  [ -n "$chosen" ] || fail "no source of $name could be fetched; the last log is $work/logs/$short-source.log"
  manifest+=("$short $name $chosen (desktop $version)")
  upstream="${chosen#*:}"
  upstream="${upstream%-*}"
  source_dir[$short]="$work/src/$name-$upstream"
  [ -d "${source_dir[$short]}" ] || fail "apt-get source $name did not unpack into ${source_dir[$short]}"
done

# ---- Building ---------------------------------------------------------------------------------
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Configure checks' programs run under node too.
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
node="$(command -v node)"
optimise="-O2 -DNDEBUG"

# Runs one step of a library's build, its output kept in that library's log.
step() {
  local short="$1"
  shift
  if ! "$@" >>"$work/logs/$short.log" 2>&1; then
    tail -n 30 "$work/logs/$short.log" >&2
    fail "building $short failed at: $*; the whole log is $work/logs/$short.log"
  fi
}

# Only the prefix is searched for other libraries: the emscripten toolchain already keeps the host's
# /usr out (CMAKE_FIND_ROOT_PATH_MODE_* ONLY), and the prefix joins its sysroot as a root.
cmake_library() {
  local short="$1"
  shift
  local started_library=$SECONDS
  say "building $short"
  step "$short" emcmake cmake -S "${source_dir[$short]}" -B "$work/build/$short" \
    -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=$optimise" "-DCMAKE_CXX_FLAGS_RELEASE=$optimise" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$node" "$@"
  step "$short" cmake --build "$work/build/$short" -j"$jobs"
  step "$short" cmake --install "$work/build/$short"
  say "built $short in $((SECONDS - started_library)) s"
}

# zlib's CMake file makes its static and shared library under one name, which collide where
# shared libraries become static ones, so zlib takes its own configure script.
say "building zlib"
zlib_started=$SECONDS
cp -a "${source_dir[zlib]}" "$work/build/zlib"
step zlib bash -c "cd '$work/build/zlib' && CFLAGS='$optimise' emconfigure ./configure --static --prefix='$prefix'"
step zlib emmake make -C "$work/build/zlib" -j"$jobs" libz.a
step zlib emmake make -C "$work/build/zlib" install
say "built zlib in $((SECONDS - zlib_started)) s"

# Hand-written SIMD filters are for x86 and Arm; WebAssembly takes the portable C ones.
cmake_library libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
# zlib as the desktop's FreeType has it; without it FreeType compiles its own copy of zlib in,
# whose symbols then clash with zlib's at the link. The game's fonts are plain TrueType files, so
# the other optional decoders stay out.
cmake_library freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_library libogg -DINSTALL_DOCS=OFF
cmake_library libvorbis
# No threads in the page: SDL's audio and timers run on the browser's main thread.
cmake_library sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_PTHREADS=OFF
# The baked pictures are PNG; every other format, and stb_image in place of libpng, stays out.
image_formats=()
for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
  image_formats+=("-DSDL2IMAGE_$format=OFF")
done
cmake_library sdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF \
  "${image_formats[@]}"
cmake_library sdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# Ogg Vorbis through libvorbisfile, as the desktop's Debian SDL2_mixer decodes it, so both play
# the same files the same way. WAV is SDL's own loader and needs no library.
cmake_library sdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF

# Debian's sqlite3 source is SQLite's full tree; its own tools (built natively, with tclsh) make
# the one-file amalgamation that is compiled for the browser.
say "building sqlite"
sqlite_started=$SECONDS
mkdir -p "$work/build/sqlite"
step sqlite bash -c "cd '$work/build/sqlite' && '${source_dir[sqlite]}/configure' --disable-tcl"
step sqlite make -C "$work/build/sqlite" sqlite3.c
# The desktop's options that change what SQL does, so a store behaves the same in both; Debian's
# extension modules (full text, R-tree, sessions) are left out, as the game uses none. A page has
# no threads and cannot load extensions.
sqlite_options=(
  -DSQLITE_SECURE_DELETE -DSQLITE_ALLOW_ROWID_IN_VIEW -DSQLITE_LIKE_DOESNT_MATCH_BLOBS
  -DSQLITE_USE_URI=1 -DSQLITE_MAX_SCHEMA_RETRY=25 -DSQLITE_MAX_VARIABLE_NUMBER=250000
  -DSQLITE_OMIT_LOOKASIDE=1 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
)
step sqlite emcc $optimise "${sqlite_options[@]}" -c "$work/build/sqlite/sqlite3.c" -o "$work/build/sqlite/sqlite3.o"
step sqlite emar rcs "$prefix/lib/libsqlite3.a" "$work/build/sqlite/sqlite3.o"
step sqlite install -m 644 "$work/build/sqlite/sqlite3.h" "${source_dir[sqlite]}/src/sqlite3ext.h" "$prefix/include/"
sqlite_version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$work/build/sqlite/sqlite3.h")"
mkdir -p "$prefix/lib/pkgconfig"
cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine (amalgamation, for WebAssembly)
Version: $sqlite_version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
say "built sqlite in $((SECONDS - sqlite_started)) s"

# ---- Proof: every library linked into one program that uses each of them, run under node -------
say "checking the libraries with $(basename "$probe_source")"
fonts_dir=/usr/share/fonts/truetype/dejavu
[ -f "$fonts_dir/DejaVuSans.ttf" ] || fail "no $fonts_dir/DejaVuSans.ttf for the check; run make deps first"
archives=()
for library in SDL2_mixer SDL2_ttf SDL2_image SDL2 vorbisfile vorbis ogg freetype png16 z sqlite3; do
  archives+=("$prefix/lib/lib$library.a")
done
step probe emcc $optimise -sUSE_SDL=0 -sEXIT_RUNTIME=1 -I"$prefix/include" -I"$prefix/include/SDL2" \
  "$probe_source" -o "$work/build/probe.js" --embed-file "$fonts_dir/DejaVuSans.ttf@/DejaVuSans.ttf" \
  "${archives[@]}"
step probe node --no-experimental-fetch "$work/build/probe.js"
sed -n 's/^/build-web-deps: probe: /p' "$work/logs/probe.log" | tail -n 6

{
  echo "# Built by scripts/build-web-deps.sh with emscripten $(emscripten_version)"
  printf '%s\n' "${manifest[@]}"
} >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
say "built every library in $((SECONDS - started)) s into $prefix ($(du -sh "$prefix" | cut -f1))"
