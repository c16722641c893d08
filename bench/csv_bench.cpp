// Parsing a generated 10 MB CSV table: the tokenizer alone (rows of cells),
// the full table build (headers, comment and type rows, row maps, id map)
// and the typed decode into records. bench/csv_python_compare.sh generates
// the same bytes and times Python's standard csv module on them, so the
// ratio can be reported. Set BRINMOR4_CSV_BENCH_FILE to keep the generated
// file at that path (the script compares it with its own).
//
// BM_CsvTableRead100MB reads a 100 MB table of the same rows from its file
// once and reports the process's peak memory beside the file's size (run it
// alone: the peak is the whole process's).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "framework_data/config/csv.h"
#include "framework_data/config/csv_config.h"
#include "framework_data/config/csv_parser.h"

namespace {

constexpr std::size_t kTargetBytes = 10u * 1024u * 1024u;

// Row i of the table; the script's generator writes the same text.
void AppendRow(std::string& out, long i) {
    const std::string n = std::to_string(i);
    out += std::to_string(i + 1);
    out += ",Item_" + n;
    out += ",icon_" + std::to_string(i % 97);
    out += "," + std::to_string(i % 1000);
    out += "," + std::to_string((i % 50) / 10) + "." + std::to_string((i % 50) % 10);
    if (i % 10 == 0) out += ",\"note, \"\"" + n + "\"\" here\"";
    else out += ",plain note " + n;
    out += (i % 2 == 0) ? ",false" : ",true";
    if (i % 25 == 0) out += ",\"line one\nline two " + n + "\"";
    else out += ",文本" + n;
    out += "\n";
}

constexpr const char* kHeadRows =
    "id,name,icon,count,scale,note,flag,text\n"
    "#编号,名称,图标,次数,缩放,备注,标记,文本\n"
    "!string,string,string,int,float,string,bool,string\n";

std::string Generate() {
    std::string out;
    out.reserve(kTargetBytes + 256);
    out += kHeadRows;
    for (long i = 0; out.size() < kTargetBytes; ++i) AppendRow(out, i);
    return out;
}

// Generated once, written to a temporary file and read back from it.
const std::string& TableText() {
    static const std::string text = [] {
        const std::string generated = Generate();
        std::filesystem::path path;
        if (const char* keep = std::getenv("BRINMOR4_CSV_BENCH_FILE"); keep != nullptr && *keep != '\0') {
            path = keep;
        } else {
            std::error_code ec;
            path = std::filesystem::temp_directory_path(ec) / ("brinmor4_csv_bench_" + std::to_string(::getpid()) + ".csv");
        }
        if (!engine::WriteFileAtomic(path, generated)) return generated;
        engine::FileReadResult read = engine::ReadWholeFile(path);
        if (std::getenv("BRINMOR4_CSV_BENCH_FILE") == nullptr) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
        return read.ok ? read.data : generated;
    }();
    return text;
}

void BM_CsvTokenize10MB(benchmark::State& state) {
    const std::string& text = TableText();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto parsed = VyrGame::CsvParser::Parse(text);
        rows = parsed.size();
        benchmark::DoNotOptimize(parsed.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CsvTokenize10MB)->Unit(benchmark::kMillisecond);

void BM_CsvTable10MB(benchmark::State& state) {
    const std::string& text = TableText();
    engine::Log::SetStderrEnabled(false);
    int count = 0;
    for (auto _ : state) {
        VyrGame::CSV csv("Bench", text);
        count = csv.Count();
        benchmark::DoNotOptimize(csv.Datas().size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = count;
}
BENCHMARK(BM_CsvTable10MB)->Unit(benchmark::kMillisecond);

struct BenchVO {
    std::string id;
    std::string name;
    int count = 0;
    float scale = 0.0f;
    bool flag = false;
};

class BenchCfg final : public VyrGame::CSVConfig<BenchVO> {
  protected:
    BenchVO OnDecodeCSVHandle(const VyrGame::CSVLine& data, std::string& key) override {
        BenchVO vo;
        vo.id = data.GetString("id");
        vo.name = data.GetString("name");
        vo.count = data.GetInt("count");
        vo.scale = data.GetFloat("scale");
        vo.flag = data.GetBool("flag");
        key = vo.id;
        return vo;
    }
    void OnProviderEditorItemHandle(VyrGame::ConfigEditorItem&, const BenchVO&) override {}
};

void BM_CsvTypedTable10MB(benchmark::State& state) {
    const std::string& text = TableText();
    engine::Log::SetStderrEnabled(false);
    std::size_t records = 0;
    for (auto _ : state) {
        BenchCfg table;
        table.LoadCSV(VyrGame::CSV("Bench", text));
        records = table.GetConfigList().size();
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_CsvTypedTable10MB)->Unit(benchmark::kMillisecond);

// The peak resident size of this process so far, in bytes.
double PeakResidentBytes() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_CsvTableRead100MB(benchmark::State& state) {
    constexpr std::size_t kBigBytes = 100u * 1024u * 1024u;
    engine::Log::SetStderrEnabled(false);
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::temp_directory_path(ec) /
                                       ("brinmor4_csv_bench_100mb_" + std::to_string(::getpid()) + ".csv");
    std::size_t fileBytes = 0;
    {
        // Written in pieces, so that no copy of the whole text is held.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            state.SkipWithError("cannot write the table file");
            return;
        }
        std::string piece = kHeadRows;
        for (long i = 0; fileBytes + piece.size() < kBigBytes; ++i) {
            AppendRow(piece, i);
            if (piece.size() >= (1u << 16)) {
                fileBytes += std::fwrite(piece.data(), 1, piece.size(), file);
                piece.clear();
            }
        }
        fileBytes += std::fwrite(piece.data(), 1, piece.size(), file);
        std::fclose(file);
    }
    const double before = PeakResidentBytes();
    int count = 0;
    for (auto _ : state) {
        engine::FileReadResult read = engine::ReadWholeFile(path, std::size_t{1} << 30);
        VyrGame::CSV csv("Bench", std::move(read.data));
        count = csv.Count();
        benchmark::DoNotOptimize(csv.GetLineText("1"));
    }
    std::filesystem::remove(path, ec);
    state.counters["rows"] = count;
    state.counters["file_mb"] = static_cast<double>(fileBytes) / 1e6;
    state.counters["peak_before_mb"] = before / 1e6;
    state.counters["peak_mb"] = PeakResidentBytes() / 1e6;
    state.counters["peak_per_file"] = PeakResidentBytes() / static_cast<double>(fileBytes);
}
BENCHMARK(BM_CsvTableRead100MB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
