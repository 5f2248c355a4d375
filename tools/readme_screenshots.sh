#!/usr/bin/env bash
# Makes the README's screenshots from the screenshot tour, so they show the game as it is: runs
# the tour headless, then copies one frame per kind of scene, chosen by its leg and the start of
# its description in tour.txt, into docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/app/pellowin}
tour=$(mktemp -d)
trap 'rm -rf "$tour"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$binary" --headless --lang en --tour "$tour/frames" \
  > "$tour/log.txt" 2>&1 || { tail -20 "$tour/log.txt"; exit 1; }

# file name | leg | start of the frame's description
picks=(
  "menu|main menu title|the title at its end"
  "selection|selection|the selection: the wake-up card"
  "room|wake-up room|the bed's close-up"
  "bath|bath|the germ game the first close opens"
  "dress_up|dress-up|the bunny fully dressed"
  "kitchen|patty kitchen|the patty frying in the pan"
  "mini_game|card matching|a pair found"
)
mkdir -p docs/screenshots
for pick in "${picks[@]}"; do
  IFS='|' read -r name leg what <<< "$pick"
  file=$(awk -v want="  $leg: $what" 'index($0, want) { print $1; exit }' "$tour/frames/tour.txt")
  if [ -z "$file" ]; then
    echo "no frame of '$leg' starting '$what' in the tour" >&2
    exit 1
  fi
  cp "$tour/frames/$file" "docs/screenshots/$name.png"
  echo "docs/screenshots/$name.png  <- $file"
done
