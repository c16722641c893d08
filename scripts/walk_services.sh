#!/usr/bin/env bash
# Plays a walkthrough against the loopback double of the compliance services.
# Usage: walk_services.sh BRINMOR4 SERVICES_DOUBLE SCRIPT CONTENT
# The script's @SERVICES@, @SERVICES_FAILING@ and @CA@ are replaced by the
# double's two base addresses and its CA file.
set -euo pipefail
game="$1"; double="$2"; script="$3"; content="$4"
work="$(mktemp -d)"
pid=""
cleanup() {
  if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
"$double" "$work/addresses" 240 &
pid=$!
for _ in $(seq 1 200); do
  [[ -f "$work/addresses" ]] && break
  sleep 0.05
done
[[ -f "$work/addresses" ]] || { echo "the services double did not start" >&2; exit 1; }
ok="$(sed -n 1p "$work/addresses")"
failing="$(sed -n 2p "$work/addresses")"
ca="$(sed -n 3p "$work/addresses")"
sed -e "s|@SERVICES@|$ok|g" -e "s|@SERVICES_FAILING@|$failing|g" -e "s|@CA@|$ca|g" "$script" > "$work/$(basename "$script")"
"$game" --headless --seed 1 --script "$work/$(basename "$script")" --content "$content"
