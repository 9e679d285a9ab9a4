// The texts a sheet kept whole makes when a cell is drawn or written must be, byte for byte,
// the texts a sheet within the cell limit keeps: formatted after loading and again for
// every width change of their column, a number's text staying as it was when its column
// is narrowed to 0. So in the classic set of formats, and so when both show every format
// and read their labels as LICS.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "format/cell_formatter.h"
#include "sheet/worksheet.h"

namespace gridly {
namespace {

const double kValues[] = {0,
                          42,
                          -3,
                          1234.5,
                          0.125,
                          -0.5,
                          1e15,
                          61,
                          36525,
                          2e9,
                          1e300,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::nan("")};

const char* const kLabels[] = {"'Total",
                               "\"Total",
                               "^Tax",
                               "\\-",
                               "\\=-",
                               "|hidden",
                               "'",
                               "\"",
                               "^",
                               "\\",
                               "^A much longer text",
                               "\"right side",
                               "^Caf\x91" "e cr\x90" "eme",
                               "\"\xD7uvre \xA3" "5",
                               "\\\x92"};

// The widths one column goes through: the width at loading, then each change.
const std::vector<std::vector<int>> kWidthHistories = {
    {9}, {0}, {9, 0}, {1, 0}, {0, 1, 0}, {3, 5, 0, 2}, {12, 11, 0, 0, 13}, {8, 0, 7, 0},
};

struct TwoSheets {
  Worksheet kept;   // the texts made once and kept
  Worksheet whole;  // the texts made when asked for
  int rows = 0;
};

void build(TwoSheets& sheets, bool everyFormat) {
  std::vector<CellRecord> cells;
  for (int format = 0; format < 256; ++format) {
    for (double value : kValues) {
      cells.push_back({CellKind::Number, static_cast<int16_t>(format), value});
    }
    cells.push_back({CellKind::Integer, static_cast<int16_t>(format), -12345});
  }
  const int labelRows = static_cast<int>(std::size(kLabels));
  sheets.rows = static_cast<int>(cells.size()) + labelRows + 1;  // and one empty row
  const int cols = static_cast<int>(kWidthHistories.size());
  const SheetBounds extent{0, static_cast<int16_t>(sheets.rows - 1), 0,
                           static_cast<int16_t>(cols - 1)};
  sheets.kept.sizeWorksheet(extent);
  sheets.whole.sizeWholeSheet(extent);
  for (Worksheet* sheet : {&sheets.kept, &sheets.whole}) {
    sheet->everyFormat = everyFormat;
    sheet->version = 0x0406;
    sheet->labels.clearLabels(LabelTable::kWholeSheetCapacity);
    sheet->defaultMask = "############.##";
    for (int col = 0; col < cols; ++col) {
      int row = 0;
      for (const CellRecord& cell : cells) sheet->setCell(row++, col, cell);
      for (const char* label : kLabels) {
        const int number = sheet->labels.addLabel(label);
        sheet->setCell(row++, col, {CellKind::Label, 0, static_cast<double>(number)});
      }
      sheet->column(col)->width = kWidthHistories[static_cast<size_t>(col)][0];
    }
  }
}

void expectSameTexts(const TwoSheets& sheets, const std::string& when) {
  for (int col = 0; col < static_cast<int>(kWidthHistories.size()); ++col) {
    for (int row = 0; row < sheets.rows; ++row) {
      ASSERT_EQ(cellText(sheets.whole, row, col), cellText(sheets.kept, row, col))
          << when << ", column " << col << " at width " << sheets.kept.width(col) << ", row "
          << row;
    }
  }
}

TEST(CellTextTest, TextsMadeOnDemandAreTheKeptOnesThroughEveryWidthChange) {
  for (const bool everyFormat : {false, true}) {
    SCOPED_TRACE(everyFormat ? "every format" : "the classic set");
    TwoSheets sheets;
    build(sheets, everyFormat);
    formatSheet(sheets.kept);
    formatSheet(sheets.whole);
    expectSameTexts(sheets, "after loading");
    for (size_t step = 1; step < 5; ++step) {
      for (size_t col = 0; col < kWidthHistories.size(); ++col) {
        const std::vector<int>& history = kWidthHistories[col];
        if (step >= history.size()) continue;
        for (Worksheet* sheet : {&sheets.kept, &sheets.whole}) {
          sheet->column(static_cast<int>(col))->width = history[step];
          formatColumn(*sheet, static_cast<int>(col));
        }
      }
      expectSameTexts(sheets, "after change " + std::to_string(step));
    }
  }
}

TEST(CellTextTest, AWholeSheetKeepsNoTextsYetShowsEveryCell) {
  Worksheet sheet;
  sheet.sizeWholeSheet({0, 8191, 0, 255});
  sheet.labels.clearLabels(LabelTable::kWholeSheetCapacity);
  sheet.setCell(8191, 255, {CellKind::Number, 0x02, 1234.5});
  sheet.setCell(0, 0, {CellKind::Label, 0, static_cast<double>(sheet.labels.addLabel("\"Total"))});
  sheet.column(0)->width = 9;
  sheet.column(255)->width = 9;
  formatSheet(sheet);
  sheet.setDisplayText(8191, 255, "kept");
  EXPECT_EQ(sheet.displayText(8191, 255), "");
  EXPECT_EQ(cellText(sheet, 8191, 255), "  1234.50");
  EXPECT_EQ(cellText(sheet, 0, 0), "    Total");
  EXPECT_EQ(cellText(sheet, 100, 100), "");
  EXPECT_EQ(cellText(sheet, 9000, 0), "") << "outside the sheet";

  // Narrowed to nothing, the number keeps the text it had at its last width.
  sheet.column(255)->width = 0;
  formatColumn(sheet, 255);
  EXPECT_EQ(cellText(sheet, 8191, 255), "  1234.50");
}

}  // namespace
}  // namespace gridly
