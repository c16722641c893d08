#!/usr/bin/env bash
# Plays a walkthrough script in a window on a virtual X display
# (brinmor4 --windowed --script): taps and keys go through SDL's event queue,
# screenshots come from the window's renderer.
# Usage: xvfb_walk.sh BINARY CONTENT_DIR SCRIPT [more brinmor4 options]
# Exit codes: 0 passed, 1 failed, 2 script error, 77 skipped (no Xvfb).
set -u
bin="$1"
content="$2"
script="$3"
shift 3

. "$(dirname "$0")/xvfb_display.sh"

DISPLAY="$display" WAYLAND_DISPLAY="" SDL_AUDIODRIVER=dummy \
    "$bin" --windowed --seed 1 --content "$content" --script "$script" "$@"
exit $?
