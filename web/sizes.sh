#!/usr/bin/env bash
# Prints the size of each file of the site (the page downloads all of them once: the offline
# worker keeps them), as stored and as gzip sends it (pictures already compressed go as they are).
set -euo pipefail
site=$1
total=0
totalGz=0
printf '%-20s %10s %10s\n' file bytes gzipped
for f in pellowin.wasm pellowin.js pellowin.data index.html service-worker.js \
         manifest.webmanifest bunny.svg turn-phone.svg other-tab.svg bunny-192.png bunny-512.png; do
  raw=$(stat -c %s "$site/$f")
  case $f in
    *.png) gz=$raw ;;
    *) gz=$(gzip -9 -c "$site/$f" | wc -c) ;;
  esac
  total=$((total + raw))
  totalGz=$((totalGz + gz))
  printf '%-20s %10d %10d\n' "$f" "$raw" "$gz"
done
printf '%-20s %10d %10d\n' total "$total" "$totalGz"
