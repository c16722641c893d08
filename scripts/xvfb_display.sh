# Sourced by the Xvfb test scripts: exits 77 (skipped) when Xvfb is not
# installed, else makes a work folder ($work), starts a virtual X display
# at 1920x1080 (its name in $display) and removes both when the script ends.
# Also turns off the leak check of sanitizer builds for the game run: SDL
# loads the X client libraries at run time and unloads them when video ends,
# so what those libraries keep for the process shows as leaks from unknown
# modules. The leak check stays on for the unit tests, which cover the
# game's own code.

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (apt-get install xvfb xauth)"
    exit 77
fi

work="$(mktemp -d)"
xvfb_pid=""
xvfb_cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
    rm -rf "$work"
}
trap xvfb_cleanup EXIT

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
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
