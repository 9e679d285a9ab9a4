// How long formatting a whole sheet takes: every cell of a full 50 x 50 sheet (the most a
// sheet holds), with the mix of formats and labels of an ordinary business sheet.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "business_sheet.h"
#include "sheet/worksheet.h"

namespace gridly {
namespace {

constexpr int kRows = 50;
constexpr int kCols = 50;

void formatEveryCell(benchmark::State& state) {
  Worksheet sheet;
  fillBusinessSheet(sheet, kRows, kCols);
  for (auto _ : state) {
    formatWholeSheet(sheet);
    benchmark::DoNotOptimize(sheet.displayText(kRows - 1, kCols - 1).data());
  }
  constexpr double kCells = kRows * kCols;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCells));
  state.counters["per_cell"] = benchmark::Counter(
      kCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(formatEveryCell)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gridly

BENCHMARK_MAIN();
