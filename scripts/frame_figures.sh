#!/usr/bin/env bash
# Frame time figures: median and worst of 600 frames of "Level_0" at
# 1920x1080 in a window on a virtual X display, with the software and the
# accelerated renderer, frames uncapped (no vsync, no 60 fps cap).
# Usage: frame_figures.sh [BUILD_DIR]   (default build; RelWithDebInfo is fine)
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
status=0
for renderer in software accelerated; do
    out="$(bash "$root/scripts/xvfb_walk.sh" "$build/brinmor4" "$root/content" \
        "$root/devtools/walkthrough/scripts/figures/level0_frames.walk" --renderer "$renderer" --uncapped 2>&1)"
    code=$?
    window="$(grep -o 'renderer [a-z0-9_]*, [a-z ]*vsync' <<<"$out" | head -1)"
    stats="$(grep '^Frame stats:' <<<"$out")"
    if [ "$code" -ne 0 ] || [ -z "$stats" ]; then
        echo "$renderer: failed (exit $code)"
        grep -E '^\[(error|warning)\]|SKIP|FAIL' <<<"$out"
        status=1
        continue
    fi
    echo "$renderer ($window): $stats"
done
exit $status
