#!/usr/bin/env bash
# Plays the game windowed on a virtual X display for a few hundred frames and
# checks that it ran in a window, ran every frame, exited 0 and wrote its last
# frame as a 1920x1080 PNG file.
# Usage: xvfb_smoke.sh BINARY CONTENT_DIR [FRAMES]
# Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb installed).
set -u
bin="$1"
content="$2"
frames="${3:-300}"

. "$(dirname "$0")/xvfb_display.sh"

shot="$work/last-frame.png"
DISPLAY="$display" WAYLAND_DISPLAY="" SDL_AUDIODRIVER=dummy \
    "$bin" --content "$content" --data-dir "$work/data" --frames "$frames" --screen 1920x1080 \
    --renderer software --screenshot "$shot" --frame-stats >"$work/out.log" 2>&1
code=$?

fail() { echo "FAIL: $1"; echo "--- game output ---"; cat "$work/out.log"; exit 1; }

grep -q "\[info\] Window 1920x1080" "$work/out.log" || fail "the game did not open a 1920x1080 window"
grep -q "^Frame stats: $frames frames" "$work/out.log" || fail "the game did not run $frames frames"
[ "$code" -eq 0 ] || fail "exit code $code"
[ -s "$shot" ] || fail "no screenshot written"
signature="$(od -An -tx1 -N8 "$shot" | tr -d ' \n')"
[ "$signature" = "89504e470d0a1a0a" ] || fail "the screenshot is not a PNG file ($signature)"
# IHDR: width and height, big-endian, at bytes 16..23.
read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$shot")
width=$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 ))
height=$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))
[ "$width" -eq 1920 ] && [ "$height" -eq 1080 ] || fail "the screenshot is ${width}x${height}, not 1920x1080"
grep "^Frame stats:" "$work/out.log"
echo "PASS"
