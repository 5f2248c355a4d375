#!/bin/sh
# Installs the build into a folder of its own (as `cmake --install` with DESTDIR does for a
# package), starts the installed program from there with a bare environment and a working folder
# outside both trees, then again from a copy moved elsewhere, and checks that each run read the
# installation's files and nothing of the build or source tree. Validates the desktop entry, the
# AppStream file and the icons.
#   check_install.sh BUILD SOURCE BINDIR DATADIR APP_ID "ICON_SIZES" VERSION
set -eu
build=$1 source=$2 bindir=$3 datadir=$4 appid=$5 sizes=$6 version=$7
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() {
  echo "install check: $*" >&2
  exit 1
}

DESTDIR="$root/dest" cmake --install "$build" --prefix /usr > "$root/install.log" 2>&1 ||
  { cat "$root/install.log"; fail "cmake --install failed"; }
usr="$root/dest/usr"

# Everything lies under the prefix, and nothing of the tests or benchmarks is installed.
[ "$(ls -A "$root/dest")" = usr ] || fail "files outside the prefix: $(ls -A "$root/dest")"
stray=$(find "$usr" -name pellowin_tests -o -name benchmarks -o -name '*.md' -o -name render_icon)
[ -z "$stray" ] || fail "installed what the game does not need: $stray"

# Runs the program at $1 (an installation under $2) and checks its log.
run() {
  exe=$1 prefix=$2 name=$3
  [ -x "$exe" ] || fail "no program at $exe"
  mkdir -p "$root/$name/home" "$root/$name/cwd"
  log="$root/$name/run.log"
  (cd "$root/$name/cwd" && env -i PATH=/usr/bin:/bin HOME="$root/$name/home" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    "$exe" --headless --seconds 2 --log "$log") > "$root/$name/out.txt" 2>&1 ||
    { cat "$root/$name/out.txt"; fail "$name: the installed program failed"; }
  grep -qxF "Game files: $prefix/$datadir/assets and $prefix/$datadir/config/game.json" "$log" ||
    { cat "$log"; fail "$name: the program did not read the installed files"; }
  grep -qF "Scene open: 0" "$log" || { cat "$log"; fail "$name: the main menu did not open"; }
  if grep -F -e "$source" -e "$build" "$log"; then
    fail "$name: the installed program used the build or source tree"
  fi
  if grep -F '[error]' "$root/$name/out.txt"; then fail "$name: errors while running"; fi
  # Its records go to the user's data folder, not beside the program.
  [ -d "$root/$name/home/.local/share/pellowin" ] || fail "$name: no data folder in HOME"
}
run "$usr/$bindir/pellowin" "$usr" installed
cp -a "$usr" "$root/moved"
run "$root/moved/$bindir/pellowin" "$root/moved" moved

# The menu's entry names the installed program and icon.
desktop="$usr/share/applications/$appid.desktop"
desktop-file-validate "$desktop" || fail "desktop entry refused"
grep -qx "Exec=pellowin" "$desktop" || fail "the desktop entry does not start pellowin"
grep -qx "Icon=$appid" "$desktop" || fail "the desktop entry's icon is not $appid"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$appid.metainfo.xml" ||
  fail "AppStream file refused"
appstreamcli validate-tree --no-net "$root/dest" || fail "AppStream refused the installed tree"

# Each PNG icon is a PNG of its folder's size (the width and height of its header).
hicolor="$usr/share/icons/hicolor"
[ -f "$hicolor/scalable/apps/$appid.svg" ] || fail "no SVG icon"
for size in $(echo "$sizes" | tr ';' ' '); do
  png="$hicolor/${size}x$size/apps/$appid.png"
  [ -f "$png" ] || fail "no icon $png"
  header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  [ "$(echo "$header" | cut -c1-16)" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  w=$(printf '%d' "0x$(echo "$header" | cut -c33-40)")
  h=$(printf '%d' "0x$(echo "$header" | cut -c41-48)")
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is ${w}x$h, not ${size}x$size"
done
gzip -t "$usr/share/man/man6/pellowin.6.gz" || fail "manual page not compressed"

# The release the metadata, the change log and the manual page name is the one being built.
metainfo="$usr/share/metainfo/$appid.metainfo.xml"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -1)
[ "$newest" = "$version" ] || fail "the AppStream file's newest release is $newest, not $version"
logged=$(gzip -dc "$usr/share/doc/pellowin/changelog.gz" | sed -n '1s/^pellowin (\([^)]*\)).*/\1/p')
[ "$logged" = "$version" ] || fail "the change log's newest entry is $logged, not $version"
gzip -dc "$usr/share/man/man6/pellowin.6.gz" | grep -q "^\.TH PELLOWIN 6 .*\"Pellowin $version\"" ||
  fail "the manual page does not name version $version"
echo "install check: the installed game started from $usr and from a moved copy"
