// How long formatting a whole sheet takes: every cell of a full 50 x 50 sheet (the most a
// sheet holds), with the mix of formats and labels of an ordinary business sheet.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "format/cell_formatter.h"
#include "sheet/worksheet.h"

namespace gridly {
namespace {

constexpr int kRows = 50;
constexpr int kCols = 50;

// A small deterministic generator, so every run formats the same sheet.
class Numbers {
 public:
  double next(double range) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * range;
  }

 private:
  uint64_t state_ = 12345;
};

CellRecord number(int format, double value) {
  return {CellKind::Number, static_cast<int16_t>(format), value};
}

CellRecord label(Worksheet& sheet, const std::string& text) {
  return {CellKind::Label, 0, static_cast<double>(sheet.labels.addLabel(text))};
}

// Column kinds by column number mod 10: names, fixed amounts, comma totals, general
// numbers, whole counts, dates, default-format figures, notes, currency and percentages.
void fillSheet(Worksheet& sheet) {
  sheet.sizeWorksheet({0, kRows - 1, 0, kCols - 1});
  sheet.labels.clearLabels();
  sheet.defaultMask = "############.##";
  Numbers numbers;
  const char* names[] = {"'Apples", "'Pears", "'Office rent", "'Travel", "'Salaries"};
  for (int col = 0; col < kCols; ++col) {
    sheet.column(col)->width = (col % 10 == 0 || col % 10 == 7) ? 14 : (col % 4 == 0 ? 12 : 9);
    for (int row = 0; row < kRows; ++row) {
      CellRecord cell;
      if (row == 0) {
        cell = label(sheet, "^Q" + std::to_string(col + 1));
      } else if (row == 1) {
        cell = label(sheet, "\\-");
      } else {
        switch (col % 10) {
          case 0:
            cell = label(sheet, names[row % 5]);
            break;
          case 1:
            cell = number(0x02, numbers.next(20000) - 5000);
            break;
          case 2:
            cell = number(0x40, numbers.next(5e7));
            break;
          case 3:
            cell = number(0x71, numbers.next(1000));
            break;
          case 4:
            cell = {CellKind::Integer, 0x71, static_cast<double>(row * 37 - 400)};
            break;
          case 5:
            cell = number(0x72, 33000 + numbers.next(3000));
            break;
          case 6:
            cell = number(0x7F, numbers.next(1e6));
            break;
          case 7:
            cell = label(sheet, row % 2 ? "\"checked" : "'see note 4");
            break;
          case 8:
            cell = number(0x22, numbers.next(1e9));
            break;
          default:
            cell = number(0x31, numbers.next(1));
            break;
        }
      }
      sheet.setCell(row, col, cell);
    }
  }
}

void formatEveryCell(benchmark::State& state) {
  Worksheet sheet;
  fillSheet(sheet);
  for (auto _ : state) {
    for (int row = 0; row < kRows; ++row) {
      for (int col = 0; col < kCols; ++col) formatCell(sheet, row, col);
    }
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
