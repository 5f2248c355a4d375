#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, and only the missing ones.
# With --package, also what `make package` needs to make and check the Debian package.
# With --web, also what the browser build needs: the WebAssembly compiler, a browser for its test,
# and the Debian sources of the libraries the game links (built by tools/build-web-deps.sh).
set -euo pipefail

web=0
[ "${1:-}" = "--web" ] && web=1

packages=(
  cmake g++ make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev nlohmann-json3-dev fonts-comic-neue
  # The install check validates the desktop entry and the AppStream file.
  desktop-file-utils appstream
)
# make fuzz builds with clang and its libFuzzer.
if [ "${1:-}" = "fuzz" ] || [ -n "${PELLOWIN_FUZZ_DEPS:-}" ]; then packages+=(clang); fi
# CPack finds the package's library dependencies with dpkg-shlibdeps (which needs file).
if [ "${1:-}" = "--package" ]; then packages+=(dpkg-dev file lintian); fi
if [ $web -eq 1 ]; then
  packages+=(emscripten node-acorn chromium dpkg-dev python3 gzip librsvg2-bin)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
[ $web -eq 0 ] && exit 0

# The library sources come from the same Debian archive as the installed packages: a source entry
# with the address and components of the machine's own bookworm entry.
src_root="${PELLOWIN_WEB_DEPS:-$HOME/.cache/pellowin-web}/src"
sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d)
need_sources=0
for s in "${sources[@]}"; do
  [ -f "$src_root/$s.done" ] || need_sources=1
done
[ $need_sources -eq 0 ] && exit 0

if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  list=/etc/apt/sources.list.d/pellowin-bookworm-src.sources
  uri=""
  components="main"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # The first stanza that serves plain bookworm.
    read -r uri components < <(awk '
      /^$/ { if (suite && uri != "") { print uri, comp; exit } uri=""; comp=""; suite=0 }
      /^URIs:/ { uri=$2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == "bookworm") suite=1 }
      /^Components:/ { comp=""; for (i = 2; i <= NF; i++) comp = comp (comp ? " " : "") $i }
      END { if (suite && uri != "") print uri, comp }' /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    read -r uri components < <(awk '$1 == "deb" && $3 == "bookworm" {
      c=""; for (i = 4; i <= NF; i++) c = c (c ? " " : "") $i; print $2, c; exit }' /etc/apt/sources.list)
  fi
  [ -n "$uri" ] || { echo "install-deps: no bookworm entry found to add sources for" >&2; exit 1; }
  echo "Adding Debian sources from $uri ($components) in $list"
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: %s\nSigned-By: %s\n' \
    "$uri" "$components" /usr/share/keyrings/debian-archive-keyring.gpg | $sudo tee "$list" >/dev/null
  $sudo apt-get update -qq
fi

mkdir -p "$src_root"
for s in "${sources[@]}"; do
  [ -f "$src_root/$s.done" ] && continue
  (cd "$src_root" && apt-get source -qq "$s")
  touch "$src_root/$s.done"
done
