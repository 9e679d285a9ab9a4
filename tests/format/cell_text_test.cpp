// The texts made when a cell is drawn or written must be, byte for byte, the texts the
// spreadsheet's own rule keeps: each cell formatted after loading and again for every width
// change of its column, where a format that shows nothing at the new width (a number's
// mask at width 0, a label whose prefix does not show) leaves the text it had. The rule is
// played out here on a grid of kept texts, beside the sheet: in the classic set of formats,
// and in every format with the labels read as LICS.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "format/cell_formatter.h"
#include "sheet/worksheet.h"
#include "worksheet_writer.h"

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
                               "^Caf\x91"
                               "e cr\x90"
                               "eme",
                               "\"\xD7uvre \xA3"
                               "5",
                               "\\\x92"};

// The widths one column goes through: the width at loading, then each change.
const std::vector<std::vector<int>> kWidthHistories = {
    {9}, {0}, {9, 0}, {1, 0}, {0, 1, 0}, {3, 5, 0, 2}, {12, 11, 0, 0, 13}, {8, 0, 7, 0},
};

const char* const kNoPrefix = "no prefix";
// +B5*2, compiled.
const std::string kTextFormula = FormulaCode().cell(1, 4).integer(2).op(0x0B).end().bytes();

struct Sheets {
  Worksheet sheet;
  std::vector<std::vector<std::string>> kept;  ///< by column, then row
  int rows = 0;
};

void build(Sheets& sheets, bool whole, bool everyFormat) {
  std::vector<CellRecord> cells;
  for (int format = 0; format < 256; ++format) {
    for (double value : kValues) {
      cells.push_back({CellKind::Number, static_cast<int16_t>(format), value});
    }
    cells.push_back({CellKind::Integer, static_cast<int16_t>(format), -12345});
  }
  const int labelRows = static_cast<int>(std::size(kLabels)) + 2;
  sheets.rows = static_cast<int>(cells.size()) + labelRows + 1;  // and one empty row
  const int cols = static_cast<int>(kWidthHistories.size());
  const SheetBounds extent{0, static_cast<int16_t>(sheets.rows - 1), 0,
                           static_cast<int16_t>(cols - 1)};
  Worksheet& sheet = sheets.sheet;
  if (whole) {
    sheet.sizeWholeSheet(extent);
  } else {
    sheet.sizeWorksheet(extent);
  }
  sheet.everyFormat = everyFormat;
  sheet.version = 0x0406;
  sheet.labels.clearLabels(LabelTable::kWholeSheetCapacity);
  sheet.defaultMask = "############.##";
  sheets.kept.assign(static_cast<size_t>(cols), std::vector<std::string>(sheets.rows));
  for (int col = 0; col < cols; ++col) {
    int row = 0;
    for (const CellRecord& cell : cells) sheet.setCell(row++, col, cell);
    for (const char* label : kLabels) {
      const int number = sheet.labels.addLabel(label);
      sheet.setCell(row++, col, {CellKind::Label, 0, static_cast<double>(number)});
    }
    const int number = sheet.labels.addLabel(kNoPrefix);
    sheet.setCell(row++, col, {CellKind::Label, 0, static_cast<double>(number)});
    // A formula in the text format, which shows the formula itself in every format.
    sheet.setCell(row, col, {CellKind::Number, 0x75, 84});
    sheet.setFormula(row, col, kTextFormula);
    sheet.column(col)->setFileWidth(kWidthHistories[static_cast<size_t>(col)][0]);
  }
}

// Formats every cell of a column into the kept texts, as the rule does after loading and
// after each width change.
void formatKept(Sheets& sheets, int col) {
  const int w = sheets.sheet.width(col);
  for (int row = 0; row < sheets.rows; ++row) {
    std::string& kept = sheets.kept[static_cast<size_t>(col)][static_cast<size_t>(row)];
    if (std::optional<std::string> text = formatCell(sheets.sheet, row, col, w)) {
      kept = std::move(*text);
    }
  }
}

void expectKeptTexts(const Sheets& sheets, const std::string& when) {
  for (int col = 0; col < static_cast<int>(kWidthHistories.size()); ++col) {
    for (int row = 0; row < sheets.rows; ++row) {
      ASSERT_EQ(cellText(sheets.sheet, row, col),
                sheets.kept[static_cast<size_t>(col)][static_cast<size_t>(row)])
          << when << ", column " << col << " at width " << sheets.sheet.width(col) << ", row "
          << row;
    }
  }
}

TEST(CellTextTest, TextsMadeOnDemandAreTheKeptOnesThroughEveryWidthChange) {
  for (const bool whole : {false, true}) {
    for (const bool everyFormat : {false, true}) {
      SCOPED_TRACE(std::string(whole ? "everything shown" : "by default") +
                   (everyFormat ? ", every format" : ", the classic set"));
      Sheets sheets;
      build(sheets, whole, everyFormat);
      for (size_t col = 0; col < kWidthHistories.size(); ++col) {
        formatKept(sheets, static_cast<int>(col));
      }
      expectKeptTexts(sheets, "after loading");
      for (size_t step = 1; step < 5; ++step) {
        for (size_t col = 0; col < kWidthHistories.size(); ++col) {
          const std::vector<int>& history = kWidthHistories[col];
          if (step >= history.size()) continue;
          sheets.sheet.column(static_cast<int>(col))->setWidth(history[step]);
          formatKept(sheets, static_cast<int>(col));
        }
        expectKeptTexts(sheets, "after change " + std::to_string(step));
      }
    }
  }
}

TEST(CellTextTest, EveryCellOfTheLargestSheetShowsItsText) {
  Worksheet sheet;
  sheet.sizeWholeSheet({0, 8191, 0, 255});
  sheet.labels.clearLabels(LabelTable::kWholeSheetCapacity);
  sheet.setCell(8191, 255, {CellKind::Number, 0x02, 1234.5});
  sheet.setCell(0, 0, {CellKind::Label, 0, static_cast<double>(sheet.labels.addLabel("\"Total"))});
  sheet.column(0)->width = 9;
  sheet.column(255)->setWidth(9);
  EXPECT_EQ(cellText(sheet, 8191, 255), "  1234.50");
  EXPECT_EQ(cellText(sheet, 0, 0), "    Total");
  EXPECT_EQ(cellText(sheet, 100, 100), "");
  EXPECT_EQ(cellText(sheet, 9000, 0), "") << "outside the sheet";

  // Narrowed to nothing, the number keeps the text it had at its last width.
  sheet.column(255)->setWidth(0);
  EXPECT_EQ(cellText(sheet, 8191, 255), "  1234.50");
}

// A label some other program wrote without an alignment prefix: by default it shows
// nothing, as the spreadsheet showed it; showing everything, its whole text, left-aligned.
TEST(CellTextTest, ALabelWithoutPrefixShowsWholeOnlyWhenEverythingIsShown) {
  for (const bool whole : {false, true}) {
    Worksheet sheet;
    if (whole) {
      sheet.sizeWholeSheet({0, 0, 0, 3});
    } else {
      sheet.sizeWorksheet({0, 0, 0, 3});
    }
    const char* const labels[] = {"noprefix", "|not printed", "'left", "7 dwarfs"};
    for (int col = 0; col < 4; ++col) {
      const int number = sheet.labels.addLabel(labels[col]);
      sheet.setCell(0, col, {CellKind::Label, 0, static_cast<double>(number)});
      sheet.column(col)->width = 4;
    }
    EXPECT_EQ(cellText(sheet, 0, 0), whole ? "noprefix" : "");
    EXPECT_EQ(cellText(sheet, 0, 1), "") << "| is a prefix: the label does not show";
    EXPECT_EQ(cellText(sheet, 0, 2), "left");
    EXPECT_EQ(cellText(sheet, 0, 3), whole ? "7 dwarfs" : "");
  }
}

// A column the file hides shows none of its cells while it is 0 wide in a sheet shown
// whole, where a column the user narrowed to nothing keeps its texts; the same column at a
// width shows them, and by default a hidden column is like any other.
TEST(CellTextTest, AColumnTheFileHidesShowsNothingWhileItIsZeroWide) {
  const struct {
    const char* name;
    bool whole;
    bool hidden;
    int width;
    const char* number;
    const char* label;
  } cases[] = {
      {"HiddenAndZeroWide", true, true, 0, "", ""},
      {"HiddenButShown", true, true, 9, "  1234.50", "Total"},
      {"NarrowedByTheUser", true, false, 0, "  1234.50", "Total"},
      {"HiddenByDefaultIsAnyColumn", false, true, 0, "  1234.50", "Total"},
  };
  for (const auto& c : cases) {
    Worksheet sheet;
    if (c.whole) {
      sheet.sizeWholeSheet({0, 1, 0, 1});
    } else {
      sheet.sizeWorksheet({0, 1, 0, 1});
    }
    sheet.setCell(0, 1, {CellKind::Number, 0x02, 1234.5});
    sheet.setCell(1, 1, {CellKind::Label, 0, static_cast<double>(sheet.labels.addLabel("'Total"))});
    sheet.column(1)->setFileWidth(9);
    sheet.column(1)->setWidth(c.width);
    sheet.hiddenColumns.set(1, c.hidden);
    EXPECT_EQ(cellText(sheet, 0, 1), c.number) << c.name;
    EXPECT_EQ(cellText(sheet, 1, 1), c.label) << c.name;
    EXPECT_EQ(cellGlyphs(sheet, 1, 1).size(), std::string(c.label).size()) << c.name;
  }
}

}  // namespace
}  // namespace gridly
