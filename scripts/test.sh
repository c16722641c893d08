#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# With --sanitize the tests are built and run under AddressSanitizer and UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
dir="$root/build"
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir="$root/build-sanitize"
  extra=(-DBRINMOR4_SANITIZE=ON -DBRINMOR4_BENCH=OFF)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
"$root/scripts/build.sh" "$dir" "${extra[@]}"
cd "$dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
