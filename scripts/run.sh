#!/usr/bin/env bash
# Sets everything up and starts the program. Where there is no display to show it on, writes
# pictures of its window instead, into build/snapshots. Either DISPLAY or WAYLAND_DISPLAY will
# do; SDL_VIDEODRIVER, if set, picks between them.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display (DISPLAY and WAYLAND_DISPLAY are unset); writing snapshots instead" >&2
    exec scripts/snapshots.sh build/snapshots
fi
scripts/setup.sh default >&2
exec build/src/app/transparent-bitmap
