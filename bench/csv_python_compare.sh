#!/usr/bin/env bash
# Times Python's standard csv module on the same generated 10 MB table that
# bench/csv_bench.cpp parses, and, given a build folder with bench_csv_bench,
# runs that benchmark, checks that both generated the same bytes and prints
# the ratios, then the peak memory of reading a 100 MB table of the same rows
# (the whole process's peak against the file's size; the part the table
# adds is shown beside it).
#
# Usage: bench/csv_python_compare.sh [BUILD_DIR] [--ratios]
# With --ratios the figures are printed as the lines of scripts/ratios.sh.
set -euo pipefail

build="${1:-}"
mode="${2:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpp_json=""
mem_json=""
if [[ -n "$build" && -x "$build/bench_csv_bench" ]]; then
  BRINMOR4_CSV_BENCH_FILE="$work/cpp.csv" "$build/bench_csv_bench" --benchmark_filter='10MB$' \
    --benchmark_format=json --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    >"$work/cpp.json"
  cpp_json="$work/cpp.json"
  # Alone in its process: the peak it reports is the process's.
  if "$build/bench_csv_bench" --benchmark_filter='^BM_CsvTableRead100MB' --benchmark_format=json \
    >"$work/mem.json"; then
    mem_json="$work/mem.json"
  fi
fi

python3 - "$work" "$cpp_json" "$mode" "$mem_json" <<'PY'
import csv, io, json, os, sys, time

work, cpp_json, mode, mem_json = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
ratios = mode == "--ratios"
TARGET = 10 * 1024 * 1024

def row(i):
    n = str(i)
    cells = [str(i + 1), "Item_" + n, "icon_" + str(i % 97), str(i % 1000),
             "%d.%d" % ((i % 50) // 10, (i % 50) % 10)]
    cells.append('"note, ""' + n + '"" here"' if i % 10 == 0 else "plain note " + n)
    cells.append("false" if i % 2 == 0 else "true")
    cells.append('"line one\nline two ' + n + '"' if i % 25 == 0 else "文本" + n)
    return ",".join(cells) + "\n"

def generate():
    parts = ["id,name,icon,count,scale,note,flag,text\n",
             "#编号,名称,图标,次数,缩放,备注,标记,文本\n",
             "!string,string,string,int,float,string,bool,string\n"]
    size = sum(len(p.encode()) for p in parts)
    i = 0
    while size < TARGET:
        r = row(i)
        parts.append(r)
        size += len(r.encode())
        i += 1
    return "".join(parts).encode()

data = generate()
path = os.path.join(work, "py.csv")
with open(path, "wb") as f:
    f.write(data)
cpp_file = os.path.join(work, "cpp.csv")
if os.path.exists(cpp_file):
    with open(cpp_file, "rb") as f:
        same = f.read() == data
    if not ratios:
        print("generated files identical:", same)
    if not same:
        sys.exit("the two generators differ; the comparison would be meaningless")

with open(path, encoding="utf-8", newline="") as f:
    text = f.read()

def best(fn, runs=5):
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        fn()
        times.append(time.perf_counter() - t)
    return min(times)

reader = best(lambda: list(csv.reader(io.StringIO(text, newline=""))))
dict_reader = best(lambda: list(csv.DictReader(io.StringIO(text, newline=""))))
rows = len(list(csv.reader(io.StringIO(text, newline=""))))
if not ratios:
    print("file: %.2f MB, %d rows" % (len(data) / 1e6, rows))
    print("python csv.reader     : %8.1f ms" % (reader * 1e3))
    print("python csv.DictReader : %8.1f ms" % (dict_reader * 1e3))

if cpp_json:
    with open(cpp_json) as f:
        results = json.load(f)["benchmarks"]
    def median(name):
        for b in results:
            if b["name"] == name + "_median":
                scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9}[b["time_unit"]]
                return b["real_time"] * scale
        return None
    pairs = [("BM_CsvTokenize10MB", "csv.reader", reader, "csv tokenizer vs csv.reader, 10 MB"),
             ("BM_CsvTable10MB", "csv.DictReader", dict_reader, "csv table vs csv.DictReader, 10 MB"),
             ("BM_CsvTypedTable10MB", "csv.DictReader", dict_reader, "csv typed table vs csv.DictReader, 10 MB")]
    for name, against, py, label in pairs:
        t = median(name)
        if t is None:
            continue
        if ratios:
            print("%-44s %14s %14s %9.3fx  (%.1fx faster)" %
                  (label, "%.2f ms" % (t * 1e3), "%.2f ms" % (py * 1e3), t / py, py / t))
            continue
        print("%-22s: %8.1f ms  (%.1fx faster than %s)" % (name, t * 1e3, py / t, against))

if mem_json:
    with open(mem_json) as f:
        runs = [b for b in json.load(f)["benchmarks"] if b["name"].startswith("BM_CsvTableRead100MB")]
    if runs:
        b = runs[0]
        peak, before, size = b["peak_mb"], b["peak_before_mb"], b["file_mb"]
        if ratios:
            print("%-44s %14s %14s %9.3fx  (table alone %.2fx)" %
                  ("csv table read peak memory vs file, 100 MB", "%.1f MB" % peak, "%.1f MB" % size,
                   peak / size, (peak - before) / size))
        else:
            print("100 MB table read     : peak %.1f MB for a %.1f MB file (%.2fx; the table adds %.1f MB, %.2fx)" %
                  (peak, size, peak / size, peak - before, (peak - before) / size))
PY
