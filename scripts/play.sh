#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game on the bundled content.
# Any arguments are passed to the game (try --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/brinmor4" --content "$root/content" "$@"
