// How long formatting a whole sheet takes: every cell of a full 50 x 50 sheet (the most a
// sheet holds by default), with the mix of formats and labels of an ordinary business
// sheet. A copy of the whole sheet does this; drawing a screen does it for the cells it
// shows. Shown against one 60 Hz frame, as a figure.
//
// With /ALL the texts are made in every format: the same number of cells of a release 2
// sheet kept whole, in the formats the classic set shows as fixed or not at all and with
// labels that hold LICS accents, made once in every format and once in the classic set,
// and shown as the ratio of the two.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "business_sheet.h"
#include "figures.h"
#include "format/cell_formatter.h"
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

// A release 2 sheet kept whole, 50 x 50, its columns in turn: LICS labels with accents,
// currency, percent, scientific, time, international date, +/- bars and fixed numbers.
void fillFullSetSheet(Worksheet& sheet) {
  sheet.sizeWholeSheet({0, kRows - 1, 0, kCols - 1});
  sheet.labels.clearLabels(LabelTable::kWholeSheetCapacity);
  sheet.version = 0x0406;
  const int formats[] = {0, 0x22, 0x31, 0x12, 0x77, 0x79, 0x70, 0x02};
  for (int col = 0; col < kCols; ++col) {
    sheet.column(col)->setWidth(col % 4 == 0 ? 12 : 9);
    for (int row = 0; row < kRows; ++row) {
      const int format = formats[col % 8];
      const double value = (row * 7919 + col * 104729) % 100000 / 7.0;
      if (format == 0) {
        const int number = sheet.labels.addLabel(row % 2 ? "'Caf\x91"
                                                           "e cr\x90"
                                                           "eme"
                                                         : "^\xA3 5");
        sheet.setCell(row, col, {CellKind::Label, 0xFF, static_cast<double>(number)});
      } else {
        sheet.setCell(row, col, {CellKind::Number, static_cast<int16_t>(format), value});
      }
    }
  }
}

void makeTexts(benchmark::State& state, bool everyFormat) {
  Worksheet sheet;
  fillFullSetSheet(sheet);
  sheet.everyFormat = everyFormat;
  for (auto _ : state) {
    size_t total = 0;
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kCols; ++col) total += cellText(sheet, row, col).size();
    }
    benchmark::DoNotOptimize(total);
  }
}
void textsEveryFormat(benchmark::State& state) {
  makeTexts(state, true);
}
void textsClassicSet(benchmark::State& state) {
  makeTexts(state, false);
}
BENCHMARK(textsEveryFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(textsClassicSet)->Unit(benchmark::kMicrosecond);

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
  const auto every = runs.seconds("textsEveryFormat");
  const auto classic = runs.seconds("textsClassicSet");
  if (!every || !classic) {
    table.missing("2500 texts made in every format", "the benchmark failed");
  } else {
    table.add("2500 texts made in every format, LICS labels", timeText(*every),
              "classic set " + timeText(*classic), *every / *classic, std::nullopt);
  }
  return table.print() ? 0 : 1;
}
