#!/usr/bin/env bash
# Prints every performance ratio of the project, one line each:
#   name | this project | reference | ratio
# Each pair is measured side by side in one run (the two benchmarks of a
# pair interleaved in the same process, or the two programs alternated), on
# the benchmarks and the game of an existing build: nothing is built here.
# Figures are measured, never asserted: the script always exits 0, and a
# figure it cannot take is printed as "unavailable" with the reason.
# The machine may be shared; figures taken under load are noisy.
#
# Usage: scripts/ratios.sh [BUILD_DIR]   (default: build)
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d "${TMPDIR:-/tmp}/brinmor4-ratios-XXXXXX")"
trap 'rm -rf "$work"' EXIT

line() { printf '%-44s %14s %14s %10s\n' "$@"; }
unavailable() { line "$1" unavailable - - ; echo "  ($2)"; }

# Runs one benchmark binary with a filter, repetitions interleaved, into a
# JSON file. Returns non-zero when the binary is missing or fails.
bench() {
    local name="$1" filter="$2" out="$3" reps="${4:-5}" min="${5:-0.05}"
    local bin="$build/bench_$name"
    [[ -x "$bin" ]] || { echo "no $bin" >"$out.err"; return 1; }
    "$bin" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
        --benchmark_enable_random_interleaving=true --benchmark_min_time="$min" \
        --benchmark_format=json >"$out" 2>"$out.err"
}

# Prints lines from a benchmark JSON file. Each pairing is
#   label=NAME:REFERENCE[:scale]
# where NAME and REFERENCE are benchmark names (medians are used), or
# REFERENCE is a number of milliseconds ("budget:16.7").
report() {
    python3 - "$@" <<'PY'
import json, sys
path, pairings = sys.argv[1], sys.argv[2:]
with open(path) as f:
    runs = json.load(f)["benchmarks"]
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
def median(name):
    for b in runs:
        if b.get("run_name") == name and b.get("aggregate_name") == "median":
            return b["real_time"] * scale[b["time_unit"]]
    return None
def text(ms):
    if ms >= 1.0: return "%.2f ms" % ms
    if ms >= 1e-3: return "%.2f us" % (ms * 1e3)
    return "%.1f ns" % (ms * 1e6)
for pairing in pairings:
    label, rest = pairing.split("=", 1)
    name, ref = rest.split(":", 1)
    ours = median(name)
    if ref.startswith("budget"):
        theirs = float(ref.split(":")[1])
    else:
        theirs = median(ref)
    if ours is None or theirs is None:
        print("%-44s %14s %14s %10s" % (label, "unavailable", "-", "-"))
        continue
    print("%-44s %14s %14s %9.3fx" % (label, text(ours), text(theirs), ours / theirs))
PY
}

echo "Ratios (build: $build; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
line "figure" "this project" "reference" "ratio"

# Events: a post through the event centre against calling the same handlers
# through std::function in a loop.
if bench event_bench 'BM_PostEvent/|BM_DirectStdFunction/' "$work/event.json" 5 0.05; then
    report "$work/event.json" \
        "event post vs direct calls, 1 handler=BM_PostEvent/1:BM_DirectStdFunction/1" \
        "event post vs direct calls, 8 handlers=BM_PostEvent/8:BM_DirectStdFunction/8" \
        "event post vs direct calls, 64 handlers=BM_PostEvent/64:BM_DirectStdFunction/64"
else
    unavailable "event post" "$(head -c 300 "$work/event.json.err")"
fi

# Headless frames against the 16.7 ms frame of 60 frames a second.
if bench frame_bench 'BM_HeadlessFrameSprites/|BM_HeadlessFrameComponents/' "$work/frame.json" 3 0.1; then
    report "$work/frame.json" \
        "headless frame, 1,000 sprites vs 16.7 ms=BM_HeadlessFrameSprites/1000:budget:16.7" \
        "headless frame, 10,000 sprites vs 16.7 ms=BM_HeadlessFrameSprites/10000:budget:16.7" \
        "headless frame, 10,000 components vs 16.7 ms=BM_HeadlessFrameComponents/10000:budget:16.7" \
        "headless frame, 100,000 components vs 16.7 ms=BM_HeadlessFrameComponents/100000:budget:16.7"
    python3 - "$work/frame.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
def per_item(name):
    for b in runs:
        if b.get("run_name") == name and b.get("aggregate_name") == "median":
            return 1e9 / b["items_per_second"]
a, b = per_item("BM_HeadlessFrameComponents/100000"), per_item("BM_HeadlessFrameComponents/10000")
if a and b:
    print("%-44s %14s %14s %9.3fx" % ("per component, 100,000 vs 10,000", "%.1f ns" % a, "%.1f ns" % b, a / b))
PY
else
    unavailable "headless frame" "$(head -c 300 "$work/frame.json.err")"
fi

# Save commits against the same durable write sequence of the same bytes:
# a commit after one change, and (10 MB) the first commit of a store whose
# every member is new.
if bench save_bench 'BM_CommitStoreOfSize/|BM_CommitFreshStoreOfSize/|BM_DurableWriteOfSize/' "$work/save.json" 5 0.05; then
    report "$work/save.json" \
        "save commit vs durable write, 1 KB=BM_CommitStoreOfSize/1024:BM_DurableWriteOfSize/1024" \
        "save commit vs durable write, 100 KB=BM_CommitStoreOfSize/102400:BM_DurableWriteOfSize/102400" \
        "save commit vs durable write, 10 MB=BM_CommitStoreOfSize/10485760:BM_DurableWriteOfSize/10485760" \
        "first save commit vs durable write, 10 MB=BM_CommitFreshStoreOfSize/10485760:BM_DurableWriteOfSize/10485760"
else
    unavailable "save commit" "$(head -c 300 "$work/save.json.err")"
fi

# The CSV table of 10 MB against Python's csv module on the same bytes.
if [[ -x "$build/bench_csv_bench" ]]; then
    bash "$root/bench/csv_python_compare.sh" "$build" --ratios >"$work/csv.txt" 2>&1 ||
        echo "  (csv comparison failed: $(tail -n 3 "$work/csv.txt"))"
    grep '^csv' "$work/csv.txt" || true
else
    unavailable "csv table vs csv.DictReader" "no $build/bench_csv_bench"
fi

# Start-up to the menu, headless: CPU time and peak memory.
if out="$(bash "$root/scripts/startup_figures.sh" "$build/brinmor4" 2>&1)"; then
    cpu="$(grep -o 'CPU time: *[0-9.]* s' <<<"$out" | grep -o '[0-9.]* s')"
    rss="$(grep -o 'peak RSS: *[0-9.]* MiB' <<<"$out" | grep -o '[0-9.]* MiB')"
    line "start-up to the menu, CPU (headless)" "$cpu" - -
    line "start-up to the menu, peak memory" "$rss" - -
else
    unavailable "start-up to the menu" "$(tail -n 2 <<<"$out")"
fi

# The windowed frame of Level_0 at 1920x1080 under Xvfb, each renderer,
# against the 8.33 ms frame of 120 frames a second.
if [[ -x "$build/brinmor4" ]] && command -v Xvfb >/dev/null; then
    for renderer in software accelerated; do
        out="$(timeout 120 bash "$root/scripts/xvfb_walk.sh" "$build/brinmor4" "$root/content" \
            "$root/devtools/walkthrough/scripts/figures/level0_frames.walk" --renderer "$renderer" --uncapped 2>&1)"
        median="$(grep '^Frame stats:' <<<"$out" | grep -o 'median [0-9.]* ms' | grep -o '[0-9.]*')"
        if [[ -z "$median" ]]; then
            unavailable "windowed Level_0 frame, $renderer" "$(grep -E 'SKIP|FAIL|error' <<<"$out" | head -n 2)"
            continue
        fi
        line "windowed Level_0 frame, $renderer vs 8.33 ms" "$median ms" "8.33 ms" \
            "$(awk -v m="$median" 'BEGIN { printf "%.3fx", m / 8.333 }')"
    done
else
    unavailable "windowed Level_0 frame" "no game binary or no Xvfb"
fi
exit 0
