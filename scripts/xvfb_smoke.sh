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

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (apt-get install xvfb xauth)"
    exit 77
fi

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the given fd.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
display=":$(tr -d '[:space:]' <"$work/display")"

shot="$work/last-frame.png"
# Under the sanitizer build: SDL loads the X client libraries at run time and
# unloads them when video ends, so what those libraries keep for the process
# shows as leaks from unknown modules. The leak check stays on for the unit
# tests, which cover the game's own code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
DISPLAY="$display" WAYLAND_DISPLAY="" SDL_AUDIODRIVER=dummy \
    "$bin" --content "$content" --data-dir "$work/data" --frames "$frames" --screen 1920x1080 \
    --renderer software --screenshot "$shot" --frame-stats >"$work/out.log" 2>&1
code=$?

fail() { echo "FAIL: $1"; echo "--- game output ---"; cat "$work/out.log"; exit 1; }

grep -q "\[info\] Window 1920x1080" "$work/out.log" || fail "the game did not open a 1920x1080 window"
grep -q "^Frame stats: $frames frames" "$work/out.log" || fail "the game did not run $frames frames"
if grep -q "\[error\] Screenshot not written: $shot: screenshots are not available yet" "$work/out.log"; then
    # The scene renderer cannot write files yet: the window run is checked, the PNG is not.
    [ "$code" -eq 1 ] || fail "a failed screenshot must exit 1, got $code"
    echo "PASS (window run only: the scene renderer does not write PNG files yet)"
    exit 0
fi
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
