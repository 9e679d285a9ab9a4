// How long loading takes next to reading the file's bytes: the sheet at the format's
// limits (two million cell records, of which the viewer keeps 2500, or every one with
// everything shown, /ALL), the same sheet made of formulas (with /ALL), and the typical
// sample sheet, each loaded and narrowed exactly as the per-file cycle does (prepareSheet
// through the host file system; the texts are made as the cells are drawn), and each read plainly
// in the loader's chunk size through the same file system. Both run in this process on the same
// file, which the operating system has in its cache after the first pass. The verdict rests on
// reads and loads made in pairs (see paired()).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench_program.h"
#include "figures.h"
#include "files/file_list.h"
#include "format/cell_formatter.h"
#include "limit_sheet.h"
#include "platform/headless_display.h"
#include "platform/text_screen.h"
#include "sheet/worksheet_reader.h"
#include "startup/sheet_preparation.h"
#include "support/host_file.h"
#include "support/temp_folder.h"

namespace gridly {
namespace {

// Every byte of the file, in the chunks the loader takes; how many there were, or -1 when
// the file cannot be opened.
int64_t readOnce(HostDosFiles& files, const std::string& dosName, std::vector<char>& chunk) {
  std::unique_ptr<ReadableFile> file = files.openForReading(dosName);
  if (!file) return -1;
  int64_t total = 0;
  while (const size_t got = file->read(chunk.data(), chunk.size())) {
    benchmark::DoNotOptimize(chunk.data());
    total += static_cast<int64_t>(got);
  }
  return total;
}

void readBytes(benchmark::State& state, const std::string& dosName) {
  HostDosFiles files;
  std::vector<char> chunk(kChunkSize);
  int64_t total = 0;
  for (auto _ : state) {
    total = readOnce(files, dosName, chunk);
    if (total < 0) {
      state.SkipWithError("the file cannot be opened");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * total);
}

// One load as the per-file cycle does it; false when the file was not taken for a
// worksheet or kept the wrong part of the sheet (which would measure something else).
bool prepareOnce(BenchProgram& bench, const FileEntry& entry, const SheetBounds& expected) {
  if (!prepareSheet(bench.program, entry)) return false;
  benchmark::DoNotOptimize(cellText(bench.program.sheet, 0, 0).data());
  benchmark::DoNotOptimize(bench.program.sheet.cell(expected.lastRow, expected.lastCol));
  return bench.program.sheet.bounds == expected;
}

void prepare(benchmark::State& state, const std::string& dosName, SheetBounds expected,
             bool showAll) {
  HeadlessDisplay display;
  NoInput input;
  BenchProgram bench(display, input);
  bench.program.options.showAll = showAll;
  const FileEntry entry{dosName, "12/20/26 10:00"};
  for (auto _ : state) {
    if (!prepareOnce(bench, entry, expected)) {
      state.SkipWithError("the sheet did not load as it should");
      return;
    }
  }
}

// A file held in memory, read without copying it first, so that decoding can be timed
// without the file system.
class BytesFile final : public ReadableFile {
 public:
  explicit BytesFile(std::string_view bytes) : bytes_(bytes) {}
  int64_t size() const override { return static_cast<int64_t>(bytes_.size()); }
  size_t read(void* buffer, size_t count) override {
    const size_t n = std::min(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  bool seek(int64_t position) override {
    if (position < 0 || static_cast<size_t>(position) > bytes_.size()) return false;
    position_ = static_cast<size_t>(position);
    return true;
  }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

// The reader alone, on the file's bytes in memory: what decoding the records costs.
void decodeInMemory(benchmark::State& state, const std::string& hostPath, bool showAll) {
  const std::string bytes = hostFileBytes(hostPath);
  HeadlessDisplay display;
  TextScreen screen(display);
  Worksheet sheet;
  for (auto _ : state) {
    BytesFile file(bytes);
    const LoadResult result = readWorksheetFile(file, "LIMIT.WK1", sheet, screen, showAll);
    if (result.outcome != LoadOutcome::Loaded) {
      state.SkipWithError("the file was not read");
      return;
    }
    benchmark::DoNotOptimize(sheet.cell(0, 0));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A read and a load one after the other in every iteration, each timed: the median of
// their ratios is what the verdict rests on, because a machine whose load changes while
// the benchmarks run shifts two runs made apart but hardly a pair made together.
void paired(benchmark::State& state, const std::string& dosName, SheetBounds expected,
            bool showAll) {
  HostDosFiles files;
  std::vector<char> chunk(kChunkSize);
  HeadlessDisplay display;
  NoInput input;
  BenchProgram bench(display, input);
  bench.program.options.showAll = showAll;
  const FileEntry entry{dosName, "12/20/26 10:00"};
  std::vector<double> ratios;
  for (auto _ : state) {
    const double start = steadySeconds();
    if (readOnce(files, dosName, chunk) < 0) {
      state.SkipWithError("the file cannot be opened");
      return;
    }
    const double read = steadySeconds();
    if (!prepareOnce(bench, entry, expected)) {
      state.SkipWithError("the sheet did not load as it should");
      return;
    }
    const double loaded = steadySeconds();
    ratios.push_back((loaded - read) / (read - start));
  }
  if (ratios.empty()) return;
  std::sort(ratios.begin(), ratios.end());
  state.counters["load_per_read"] = ratios[ratios.size() / 2];
}

struct Sheet {
  std::string key;
  std::string dosName;
  SheetBounds bounds;
  bool showAll = false;
};

void addRatio(TargetTable& table, const RunCollector& runs, const Sheet& sheet,
              const std::string& readKey, std::optional<double> most) {
  const std::string what = "load+narrow " + sheet.key;
  const auto load = runs.seconds("prepare/" + sheet.key);
  const auto read = runs.seconds("read/" + readKey);
  const auto pairedRatio = runs.counter("paired/" + sheet.key, "load_per_read");
  if (!load || !read || *read <= 0 || !pairedRatio) {
    table.missing(what, "a benchmark failed");
    return;
  }
  table.add(what + ", apart", timeText(*load), "read bytes " + timeText(*read), *load / *read,
            std::nullopt);
  table.add(what + ", in pairs", "-", "read bytes", *pairedRatio, most);
}

}  // namespace
}  // namespace gridly

int main(int argc, char** argv) {
  using namespace gridly;
  TempFolder folder;
  LimitSheetSize size;
  LimitSheetSize formulaSize;
  const std::string limitPath = folder.file("LIMIT.WK1");
  const std::string formulaPath = folder.file("FORMULAS.WK1");
  if (folder.path().empty() || !writeLimitSheet(limitPath, size) ||
      !writeLimitSheet(formulaPath, formulaSize, LimitCells::Formulas)) {
    std::fprintf(stderr, "Could not write the limit sheets in %s\n", folder.path().c_str());
    return 2;
  }
  std::printf("limit sheet: %s, %lld cell records, RANGE %d columns x %d rows\n",
              byteText(static_cast<double>(size.bytes)).c_str(),
              static_cast<long long>(size.cellRecords), LimitSheetSize::kColumns,
              LimitSheetSize::kRows);
  std::printf("formula limit sheet: %s, %lld FORMULA records (a sixth with a STRING record)\n",
              byteText(static_cast<double>(formulaSize.bytes)).c_str(),
              static_cast<long long>(formulaSize.cellRecords));

  // The limit sheet keeps 20 columns by 125 rows, or all of it with everything shown;
  // SALES.WK1 is narrowed to A1..H52.
  constexpr SheetBounds kWhole{0, LimitSheetSize::kRows - 1, 0, LimitSheetSize::kColumns - 1};
  const Sheet sheets[] = {
      {"limit_sheet", dosNameOf(limitPath), {0, 124, 0, 19}},
      {"SALES.WK1", dosNameOf(GRIDLY_SAMPLES_DIR "/SALES.WK1"), {0, 51, 0, 7}},
      {"limit_sheet/ALL", dosNameOf(limitPath), kWhole, true},
      {"formula_limit_sheet/ALL", dosNameOf(formulaPath), kWhole, true},
  };
  for (const Sheet& sheet : sheets) {
    const benchmark::TimeUnit unit =
        sheet.key == "SALES.WK1" ? benchmark::kMicrosecond : benchmark::kMillisecond;
    // The same file read twice would be measured twice: one read per file.
    if (!sheet.showAll) {
      benchmark::RegisterBenchmark(("read/" + sheet.key).c_str(), readBytes, sheet.dosName)
          ->Unit(unit)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
    if (sheet.key == "formula_limit_sheet/ALL") {
      benchmark::RegisterBenchmark("read/formula_limit_sheet", readBytes, sheet.dosName)
          ->Unit(unit)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
    benchmark::RegisterBenchmark(("prepare/" + sheet.key).c_str(), prepare, sheet.dosName,
                                 sheet.bounds, sheet.showAll)
        ->Unit(unit)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(("paired/" + sheet.key).c_str(), paired, sheet.dosName,
                                 sheet.bounds, sheet.showAll)
        ->Unit(unit)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }

  benchmark::RegisterBenchmark("decode_in_memory/limit_sheet", decodeInMemory, limitPath, false)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("decode_in_memory/limit_sheet/ALL", decodeInMemory, limitPath, true)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);

  RunCollector runs;
  if (!runBenchmarks(argc, argv, runs)) return 2;

  TargetTable table("Loading: prepareSheet (load, narrow) against reading the bytes");
  addRatio(table, runs, sheets[0], "limit_sheet", 3.0);
  addRatio(table, runs, sheets[1], "SALES.WK1", std::nullopt);
  addRatio(table, runs, sheets[2], "limit_sheet", 3.0);
  addRatio(table, runs, sheets[3], "formula_limit_sheet", 3.0);
  const auto read = runs.seconds("read/limit_sheet");
  for (const char* mode : {"", "/ALL"}) {
    const auto decoded = runs.seconds(std::string("decode_in_memory/limit_sheet") + mode);
    if (decoded && read) {
      table.add(std::string("  of which decoding the records, file in memory") + mode,
                timeText(*decoded), "read bytes " + timeText(*read), *decoded / *read,
                std::nullopt);
    }
  }
  return table.print() ? 0 : 1;
}
