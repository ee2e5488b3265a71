#!/usr/bin/env bash
# Installs what building and running need, builds the program alone (into build-run) and
# starts it with the arguments given. Where there is no display to show it on, writes
# pictures of its window instead, into build-run/snapshots. Either DISPLAY or WAYLAND_DISPLAY
# will do; SDL_VIDEODRIVER, if set, picks between them.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display (DISPLAY and WAYLAND_DISPLAY are unset); writing snapshots instead" >&2
    exec scripts/snapshots.sh build-run/snapshots
fi
scripts/setup.sh run >&2
exec build-run/src/app/transparent-bitmap "$@"
