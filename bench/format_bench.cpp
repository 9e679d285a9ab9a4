// How long formatting a whole sheet takes: every cell of a full 50 x 50 sheet (the most a
// sheet holds by default), with the mix of formats and labels of an ordinary business
// sheet. A copy of the whole sheet does this; drawing a screen does it for the cells it
// shows. Shown against one 60 Hz frame, as a figure.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "business_sheet.h"
#include "figures.h"
#include "sheet/worksheet.h"

namespace gridly {
namespace {

constexpr int kRows = 50;
constexpr int kCols = 50;
constexpr double kFrameSeconds = 1.0 / 60;

void formatEveryCell(benchmark::State& state) {
  Worksheet sheet;
  fillBusinessSheet(sheet, kRows, kCols);
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatWholeSheet(sheet));
  }
  constexpr double kCells = kRows * kCols;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCells));
  state.counters["per_cell"] = benchmark::Counter(
      kCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(formatEveryCell)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridly

int main(int argc, char** argv) {
  using namespace gridly;
  RunCollector runs;
  if (!runBenchmarks(argc, argv, runs)) return 2;
  TargetTable table("Formatting: every cell of a full sheet");
  const auto sheet = runs.seconds("formatEveryCell");
  if (!sheet) {
    table.missing("format 2500 cells", "the benchmark failed");
  } else {
    table.add("format 2500 cells", timeText(*sheet), "60 Hz frame " + timeText(kFrameSeconds),
              *sheet / kFrameSeconds, std::nullopt);
    table.add("  per cell", timeText(*sheet / (kRows * kCols)), "-", NAN, std::nullopt);
  }
  return table.print() ? 0 : 1;
}
