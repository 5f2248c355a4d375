#!/usr/bin/env bash
# Prints the size of each file the page downloads, as stored and as gzip sends it.
set -euo pipefail
site=$1
total=0
totalGz=0
printf '%-14s %10s %10s\n' file bytes gzipped
for f in pellowin.wasm pellowin.js pellowin.data index.html bunny.svg; do
  raw=$(stat -c %s "$site/$f")
  gz=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + raw))
  totalGz=$((totalGz + gz))
  printf '%-14s %10d %10d\n' "$f" "$raw" "$gz"
done
printf '%-14s %10d %10d\n' total "$total" "$totalGz"
