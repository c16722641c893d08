#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ in one clang build of the whole tree (every
# source with the fuzzer's coverage, AddressSanitizer and UBSan) and runs each
# target for a fixed time over a copy of its seed corpus in fuzz/corpus/<name>.
# Fails on any crash, leak, undefined behaviour, time-out (hang) or out-of-memory.
# Usage: fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default 30 s, every target)
# Environment: FUZZ_BUILD_DIR (default build-fuzz), BUILD_JOBS, CMAKE_LAUNCHER.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift || true
dir="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
if [ -z "${CMAKE_LAUNCHER:-}" ] && command -v ccache >/dev/null; then export CMAKE_LAUNCHER=ccache; fi
cmake -S "$root" -B "$dir" -G Ninja ${CMAKE_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_LAUNCHER} \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DBRINMOR4_FUZZ=ON -DBRINMOR4_TESTS=OFF -DBRINMOR4_BENCH=OFF >/dev/null
cmake --build "$dir" --parallel "${BUILD_JOBS:-$(nproc)}" --target fuzz_targets

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/*_fuzz.cpp; do
    n="$(basename "$f" .cpp)"
    targets+=("${n%_fuzz}")
  done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
summary=()
for t in "${targets[@]}"; do
  corpus="$work/$t"
  mkdir -p "$corpus" "$work/artifacts-$t"
  seeds="$root/fuzz/corpus/$t"
  log="$work/$t.log"
  start=$(date +%s)
  # -timeout: one input running longer than 10 s is a hang; -rss_limit_mb: a
  # parser that takes more than 2 GiB for an input fails too.
  if "$dir/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$work/artifacts-$t/" "$corpus" "$seeds" >"$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed=1
    tail -n 60 "$log"
    for a in "$work/artifacts-$t"/*; do
      [ -e "$a" ] && { echo "input that failed ($a), base64:"; base64 -w0 "$a" | head -c 4000; echo; }
    done
  fi
  took=$(( $(date +%s) - start ))
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
  summary+=("fuzz_$t: $status, ${took} s, ${runs} executions")
done
printf '%s\n' "${summary[@]}"
passed=0
for line in "${summary[@]}"; do case "$line" in *": ok,"*) passed=$((passed + 1)) ;; esac; done
echo "fuzz: $passed passed, $(( ${#summary[@]} - passed )) failed"
exit "$failed"
