#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments while it plays a new game and a
# level (devtools/walkthrough/scripts/crash/new_game_and_level.walk), always in
# the same data folder, then starts it again: every start after a kill must
# read its saves without an error, and a last run must play the script through.
# Usage: kill_test.sh BINARY CONTENT_DIR [KILLS] [SEED]
set -euo pipefail
binary="$1"
content="$2"
kills="${3:-200}"
RANDOM="${4:-17}"
root="$(cd "$(dirname "$0")/.." && pwd)"
script="$root/devtools/walkthrough/scripts/crash/new_game_and_level.walk"
data="$(mktemp -d)"
out="$(mktemp)"
trap 'rm -rf "$data" "$out"' EXIT

args=(--headless --seed 1 --script "$script" --content "$content" --data-dir "$data")
run() { "$binary" "${args[@]}" >"$out" 2>&1; }

# How long one whole run takes bounds the random kill moments.
start=$(date +%s%N)
if ! run; then
  echo "the first run failed:"; cat "$out"; exit 1
fi
span_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$span_ms" -lt 200 ] && span_ms=200
echo "one run takes ${span_ms} ms; killing ${kills} runs at random moments"

for ((i = 1; i <= kills; i++)); do
  delay_ms=$(( (RANDOM * 32768 + RANDOM) % span_ms ))
  "$binary" "${args[@]}" >"$out" 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null && status=0 || status=$?
  # Whatever ran before the kill (or to the end) saw no error: the start read
  # the saves the previous kill left.
  if grep -q '^\[error\]' "$out" || { [ "$status" -ne 0 ] && [ "$status" -ne 137 ]; }; then
    echo "run $i (killed after ${delay_ms} ms, exit $status) failed:"; cat "$out"; exit 1
  fi
done

if ! run; then
  echo "the run after ${kills} kills failed:"; cat "$out"; exit 1
fi
echo "${kills} kills, every start after them read its saves"
