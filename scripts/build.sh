#!/usr/bin/env bash
# Configures and builds one build tree, warnings as errors.
# Usage: build.sh BUILD_DIR [extra cmake args...]
# BUILD_TYPE (default RelWithDebInfo), BUILD_JOBS (default: all cores).
# The compiler launcher is CMAKE_LAUNCHER when set (empty: none), else ccache
# when it is installed; with ccache, CCACHE_BASEDIR defaults to the
# repository root and CCACHE_NOHASHDIR to 1, so clones in other folders
# share their cache entries.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
if [ -n "${CMAKE_LAUNCHER+set}" ]; then
  launcher="$CMAKE_LAUNCHER"
elif command -v ccache >/dev/null 2>&1; then
  launcher=ccache
else
  launcher=""
fi
if [ "$(basename "${launcher%% *}")" = ccache ]; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DBRINMOR4_WERROR=ON "$@" >/dev/null
cmake --build "$dir" --parallel "${BUILD_JOBS:-$(nproc)}"
