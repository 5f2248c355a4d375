#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype, Box2D)
# for WebAssembly from the Debian sources that `install-deps.sh --web` fetched, into one prefix
# outside the source tree. Each library is built once; a later run reuses the prefix.
# Prints nothing but progress; the prefix is $PELLOWIN_WEB_DEPS/prefix. Each library's stamp in
# the prefix holds the recipe it was built with, so a changed recipe (options, flags, the freetype
# module list) builds that library again on the next run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

root="${PELLOWIN_WEB_DEPS:-$HOME/.cache/pellowin-web}"
src="$root/src"
prefix="$root/prefix"
work="$root/build"
jobs="${JOBS:-8}"
# The page downloads all of this code, so it is built for size; nothing in it is a hot loop that
# -O3 makes measurably faster in the browser (see the README's browser section).
opt="-Oz -DNDEBUG"
mkdir -p "$prefix" "$work"
# Emscripten's linker scripts need Debian's acorn.
export NODE_PATH=/usr/share/nodejs

source_dir() {
  local d
  d=$(find "$src/" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | head -n1)
  [ -n "$d" ] || { echo "build-web-deps: no source for $1 in $src (run tools/install-deps.sh --web)" >&2; exit 1; }
  echo "$d"
}

build() {
  local name=$1 dir=$2
  shift 2
  [ -d "$dir" ] || exit 1  # source_dir has said why
  # Where the sources and this checkout are does not change what is built.
  local args="$*"
  local recipe="${dir##*/} $opt ${args//$here/.} ${RECIPE_EXTRA:-}"
  if [ -f "$prefix/.$name.done" ] && [ "$(cat "$prefix/.$name.done")" = "$recipe" ]; then return; fi
  echo "build-web-deps: $name (from $dir)"
  rm -rf "${work:?}/$name"
  emcmake cmake -S "$dir" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE="$opt" -DCMAKE_CXX_FLAGS_RELEASE="$opt" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -30 "$work/$name.configure.log" >&2; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -30 "$work/$name.build.log" >&2; exit 1; }
  cmake --install "$work/$name" >"$work/$name.install.log" 2>&1 ||
    { tail -30 "$work/$name.install.log" >&2; exit 1; }
  echo "$recipe" >"$prefix/.$name.done"
}

# The game reads no joystick, haptic, sensor or battery and converts no YUV pictures.
build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DCMAKE_C_FLAGS="-DSDL_HAVE_YUV=0"

freetype=$(source_dir freetype)
# Debian's freetype source keeps the library in its own subfolder beside the demos.
[ -f "$freetype/CMakeLists.txt" ] || freetype=$(dirname "$(find "$freetype" -maxdepth 2 -name CMakeLists.txt | head -n1)")
# Only the drivers for the game's OpenType (CFF) fonts, drawn smooth: web/deps/freetype-modules.h.
modules="$here/web/deps/freetype-modules.h"
RECIPE_EXTRA="modules $(sha256sum <"$modules" | cut -c1-16)" \
  build freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DCMAKE_C_FLAGS="-I$(dirname "$modules") -DFT_CONFIG_MODULES_H='<$(basename "$modules")>'"

build sdl2-image "$(source_dir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

build sdl2-mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF

build sdl2-ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF

build box2d "$(source_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

# nlohmann-json is headers only; /usr/include itself must stay off the compiler's search path.
if [ ! -f "$prefix/.json.done" ]; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  touch "$prefix/.json.done"
fi
echo "build-web-deps: libraries ready in $prefix"
