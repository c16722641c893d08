#!/usr/bin/env bash
# Start-up figures: runs an already built game headless on a fresh temporary
# data folder, from its first scene through the login and the logo until the
# menu takes input, and prints the CPU time (user + system) and the peak
# resident memory of that run. Builds nothing.
#
# Usage: scripts/startup_figures.sh [BINARY]
#   BINARY  the game (default: build/brinmor4, else build-h/brinmor4)
# The menu comes after the logo's own timing (about 6 s of game time, stepped
# headless as fast as the machine goes); "PlayFirstTime" is preset to "FALSE"
# so the run goes from the logo to the menu as every later start does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-}"
if [[ -z "$binary" ]]; then
    for candidate in "$root/build/brinmor4" "$root/build-h/brinmor4"; do
        if [[ -x "$candidate" ]]; then binary="$candidate"; break; fi
    done
fi
if [[ -z "$binary" || ! -x "$binary" ]]; then
    echo "startup_figures.sh: no game binary found; build one first (scripts/build.sh build)" >&2
    exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/brinmor4-figures-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
cat > "$work/to_menu.walk" <<'WALK'
launch --fresh --preset settings PlayFirstTime FALSE
wait-until view MenuView timeout 30
expect no-error
WALK

if ! /usr/bin/time -v -o "$work/time.txt" "$binary" --headless --seed 1 --script "$work/to_menu.walk" \
        --content "$root/content" --data-dir "$work/data" > "$work/game.log" 2>&1; then
    echo "startup_figures.sh: the run did not reach the menu:" >&2
    cat "$work/game.log" >&2
    exit 1
fi

awk -F': ' '
    /User time \(seconds\)/ { user = $2 }
    /System time \(seconds\)/ { sys = $2 }
    /Maximum resident set size \(kbytes\)/ { rss = $2 }
    /Elapsed \(wall clock\) time/ { wall = $2 }
    END {
        printf "start to interactive menu (headless, %s)\n", binary
        printf "  CPU time:  %.2f s (user %.2f s + system %.2f s)\n", user + sys, user, sys
        printf "  peak RSS:  %.1f MiB (%d KiB)\n", rss / 1024, rss
        printf "  wall time: %s\n", wall
    }' binary="$binary" "$work/time.txt"
