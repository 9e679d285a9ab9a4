// How long loading takes next to reading the file's bytes: the sheet at the format's
// limits (two million cell records, of which the viewer keeps 2500) and the typical
// sample sheet, each loaded, narrowed and formatted exactly as the per-file cycle does
// (prepareSheet through the host file system), and each read plainly in the loader's
// chunk size through the same file system. Both run in this process on the same file,
// which the operating system has in its cache after the first pass.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_program.h"
#include "figures.h"
#include "files/file_list.h"
#include "limit_sheet.h"
#include "platform/headless_display.h"
#include "platform/temp_folder.h"
#include "sheet/sheet_preparation.h"
#include "sheet/worksheet_reader.h"

namespace gridly {
namespace {

// Every byte of the file, in the chunks the loader takes.
void readBytes(benchmark::State& state, const std::string& dosName) {
  HostDosFiles files;
  std::vector<char> chunk(kChunkSize);
  int64_t total = 0;
  for (auto _ : state) {
    std::unique_ptr<ReadableFile> file = files.openForReading(dosName);
    if (!file) {
      state.SkipWithError("the file cannot be opened");
      return;
    }
    total = 0;
    while (const size_t got = file->read(chunk.data(), chunk.size())) {
      benchmark::DoNotOptimize(chunk.data());
      total += static_cast<int64_t>(got);
    }
  }
  state.SetBytesProcessed(state.iterations() * total);
}

void prepare(benchmark::State& state, const std::string& dosName, SheetBounds expected) {
  HeadlessDisplay display;
  NoInput input;
  BenchProgram bench(display, input);
  const FileEntry entry{dosName, "12/20/26 10:00"};
  for (auto _ : state) {
    if (!prepareSheet(bench.program, entry)) {
      state.SkipWithError("the file was not taken for a worksheet");
      return;
    }
    benchmark::DoNotOptimize(bench.program.sheet.displayText(0, 0).data());
  }
  // A load that kept the wrong part of the sheet would be measuring something else.
  if (!(bench.program.sheet.bounds == expected)) state.SkipWithError("the sheet came out wrong");
}

struct Sheet {
  std::string key;
  std::string dosName;
  SheetBounds bounds;
};

void addRatio(TargetTable& table, const RunCollector& runs, const Sheet& sheet,
              std::optional<double> most) {
  const std::string what = "load+narrow+format " + sheet.key;
  const auto load = runs.seconds("prepare/" + sheet.key);
  const auto read = runs.seconds("read/" + sheet.key);
  if (!load || !read || *read <= 0) {
    table.missing(what, "a benchmark failed");
    return;
  }
  table.add(what, timeText(*load), "read bytes " + timeText(*read), *load / *read, most);
}

}  // namespace
}  // namespace gridly

int main(int argc, char** argv) {
  using namespace gridly;
  TempFolder folder;
  LimitSheetSize size;
  const std::string limitPath = folder.file("LIMIT.WK1");
  if (folder.path().empty() || !writeLimitSheet(limitPath, size)) {
    std::fprintf(stderr, "Could not write the limit sheet in %s\n", folder.path().c_str());
    return 2;
  }
  std::printf("limit sheet: %s, %lld cell records, RANGE %d columns x %d rows\n",
              byteText(static_cast<double>(size.bytes)).c_str(),
              static_cast<long long>(size.cellRecords), LimitSheetSize::kColumns,
              LimitSheetSize::kRows);

  // The limit sheet keeps 20 columns by 125 rows; SALES.WK1 is narrowed to A1..H52.
  const Sheet sheets[] = {
      {"limit_sheet", dosNameOf(limitPath), {0, 124, 0, 19}},
      {"SALES.WK1", dosNameOf(GRIDLY_SAMPLES_DIR "/SALES.WK1"), {0, 51, 0, 7}},
  };
  for (const Sheet& sheet : sheets) {
    const benchmark::TimeUnit unit =
        sheet.key == "limit_sheet" ? benchmark::kMillisecond : benchmark::kMicrosecond;
    benchmark::RegisterBenchmark(("read/" + sheet.key).c_str(), readBytes, sheet.dosName)
        ->Unit(unit)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(("prepare/" + sheet.key).c_str(), prepare, sheet.dosName,
                                 sheet.bounds)
        ->Unit(unit)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }

  RunCollector runs;
  if (!runBenchmarks(argc, argv, runs)) return 2;

  TargetTable table("Loading: prepareSheet (load, narrow, format) against reading the bytes");
  addRatio(table, runs, sheets[0], 3.0);
  addRatio(table, runs, sheets[1], std::nullopt);
  return table.print() ? 0 : 1;
}
