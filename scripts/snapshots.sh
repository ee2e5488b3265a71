#!/usr/bin/env bash
# Sets everything up, then makes the README's pictures of the window from the program itself,
# run on a display in memory, so that they always show what it shows: the window at start,
# after each of the four steps in order, the same at 144 dpi, and the mask pane enlarged three
# times.
#
#   scripts/snapshots.sh [FOLDER]    (docs/images by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$(realpath -m -- "${1:-$root/docs/images}")
cd "$root"
scripts/setup.sh run >&2

tool=build-run/tools/snapshot/transparent-bitmap-snapshot
mkdir -p "$folder"
"$tool" "$folder/window-start.png"
steps=
for step in 1 2 3 4; do
    steps=${steps:+$steps,}$step
    "$tool" --steps "$steps" "$folder/window-step$step.png"
done
"$tool" --dpi 144 --steps 1,2,3,4 "$folder/window-step4-144dpi.png"
# Pane 1 (Image1 in src/app/Unit1.form): 192 by 192 pixels at (208, 184) of the client area.
"$tool" --steps 1 --crop 208,184,192,192 --zoom 3 "$folder/mask-3x.png"
echo "snapshots: window-start.png, window-step1..4.png, window-step4-144dpi.png and mask-3x.png are in $folder"
