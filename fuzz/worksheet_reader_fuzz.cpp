// A whole worksheet file, any bytes, through the reader and on to the screen as the
// per-file cycle takes it: read it, narrow the sheet to the cells seen and draw the screen;
// in the default mode, and again with everything shown (/ALL). The grids stay within the
// cell limit and inside A1..IV32767 (shown whole: inside A1..IV8192), the bounds are the
// extent, every label cell names a stored label, formulas are kept only when everything
// is shown; after the narrowing the bounds lie inside the extent, and every row of the
// sheet writes as a line of a copy.
//
// Input: the file.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_list.h"
#include "format/formula_text.h"
#include "fuzz_input.h"
#include "output/range_line.h"
#include "sheet/record_decoder.h"
#include "sheet/worksheet_reader.h"
#include "startup/sheet_preparation.h"
#include "support/test_program.h"
#include "viewer/viewer.h"

namespace gridly::fuzz {
namespace {

// Rows of a whole sheet's extent looked at cell by cell: all of them would take too long
// for a fuzzer's run, and the records of a small file land near the top anyway.
constexpr int kRowsLookedAt = 300;

void checkSheet(const Worksheet& sheet, const LoadResult& result, size_t fileSize, bool showAll) {
  const SheetBounds& extent = sheet.extent;
  require(sheet.keptWhole() == showAll, "a sheet is kept whole exactly when all is shown");
  require(extent.firstRow >= 0 && extent.firstCol >= 0 && extent.lastCol <= 255,
          "the extent lies inside A1..IV32767");
  require(extent.firstRow <= extent.lastRow && extent.firstCol <= extent.lastCol,
          "the extent is never inverted");
  if (showAll) {
    require(extent.lastRow <= 8191, "a whole sheet lies inside A1..IV8192");
    require(sheet.labels.labelCount() <= LabelTable::kWholeSheetCapacity, "labels within room");
  } else {
    require(static_cast<long>(extent.rowCount()) * extent.colCount() <= 2500,
            "the extent holds at most 2500 cells");
    require(sheet.labels.labelCount() <= 2500, "at most 2500 labels");
  }
  if (showAll) {
    // The RANGE gives only the bounds; the sheet takes every cell of the format's area.
    require(extent == (SheetBounds{0, 8191, 0, 255}) || extent == SheetBounds{},
            "a whole sheet's extent is the format's area, or A1 before any RANGE");
    require(extent.contains(sheet.bounds.firstRow, sheet.bounds.firstCol) &&
                extent.contains(sheet.bounds.lastRow, sheet.bounds.lastCol),
            "after reading, the bounds lie inside the extent");
  } else {
    require(sheet.bounds == extent, "after reading, the bounds are the extent");
  }
  require(result.recordCount >= 0 && static_cast<size_t>(result.recordCount) <= fileSize / 4 + 1,
          "every record counted takes its four header bytes");
  require(result.outcome != LoadOutcome::Unreadable, "a file in memory can always be read");

  // A cell can lie only where the bounds or the cells seen reach (each is a rectangle
  // that the extent holds): the columns past both are empty in every row.
  const SheetBounds& seen = result.seenBounds;
  const bool seenAny = seen.firstCol <= seen.lastCol;
  const int lastCol = std::min<int>(
      extent.lastCol, std::max<int>(sheet.bounds.lastCol, seenAny ? seen.lastCol : 0));
  const int lastRow = std::min<int>(extent.lastRow, extent.firstRow + kRowsLookedAt);
  for (int row = extent.firstRow; row <= lastRow; ++row) {
    for (int col = extent.firstCol; col <= lastCol; ++col) {
      const CellRecord cell = sheet.cell(row, col);
      require(showAll || !sheet.formula(row, col), "formulas are kept only when all is shown");
      if (const std::optional<std::string_view> formula = sheet.formula(row, col)) {
        require(formula->size() < fileSize, "a formula's bytes come from its record");
        // What the status line shows for it: decoded from the bytes kept, never past them.
        const std::string text = formulaText(*formula, row, col, sheet.version);
        require(text.size() <= 64 * formula->size() + 64,
                "a formula's text is bounded by its code");
      }
      require(cell.format >= 0 && cell.format <= 255, "a format is a byte");
      if (cell.kind == CellKind::Label) {
        require(cell.value >= 1 && cell.value <= sheet.labels.labelCount() &&
                    cell.value == static_cast<int>(cell.value),
                "a label cell names a stored label");
      }
    }
  }
  for (int col = extent.firstCol; col <= extent.lastCol; ++col) {
    const Column* column = sheet.column(col);
    require(column != nullptr, "every column of the extent has its entry");
    require(column->width >= 0 && column->width <= 255, "a width is a byte");
  }
  require(sheet.defaultMask.empty() || sheet.defaultMask == defaultMaskFor(sheet.defaultDigits),
          "the default mask follows the default decimals");
  for (const RangeName& name : sheet.rangeNames) {
    require(name.name.size() <= 16 && name.name.find('\0') == std::string::npos,
            "a range name is its record's name field up to the NUL");
  }
  require(static_cast<size_t>(result.droppedCells) <= fileSize / 4,
          "only cell records can be dropped");
}

}  // namespace

namespace {

// One file through the reader and the per-file cycle's preparation, in one of the modes.
void readAndShow(const uint8_t* data, size_t size, bool showAll) {
  TestProgram test;
  const FileEntry entry{"C:\\DATA\\FUZZ.WK1", "05/17/93 10:22"};
  test.files.addFile(entry.path, std::string(reinterpret_cast<const char*>(data), size));
  Program& program = test.program;
  program.options.showAll = showAll;
  Worksheet& sheet = program.sheet;

  const LoadResult result = loadWorksheet(entry.path, test.files, sheet, test.screen, showAll);
  checkSheet(sheet, result, size, showAll);

  // Again, as the per-file cycle shows it: narrowed and drawn.
  test.screen.clearScreen();
  if (!prepareSheet(program, entry)) {
    require(result.outcome == LoadOutcome::InvalidFile, "only a file that is no worksheet ends");
    return;
  }
  require(sheet.extent.contains(sheet.bounds.firstRow, sheet.bounds.firstCol) &&
              sheet.extent.contains(sheet.bounds.lastRow, sheet.bounds.lastCol),
          "the bounds of a sheet that is shown lie inside the extent");
  require(program.infoLine.starts_with(entry.path + "   created " + entry.stamp + "  Min: "),
          "the InfoLine names the file");
  program.viewer.startFile(sheet.extent.firstRow, sheet.extent.firstCol);
  program.viewer.render();
  require(test.screen.cursorRow() >= 1 && test.screen.cursorRow() <= test.screen.lines(),
          "the cursor stays on the screen");
  // The first rows as a copy writes them, each text made as it is written: 200 characters
  // by default, the whole row when everything is shown, which begins with the 200
  // characters the default would write of it.
  const SheetBounds& b = sheet.bounds;
  for (int row = b.firstRow; row <= std::min<int>(b.lastRow, b.firstRow + 50); ++row) {
    int widthSum = 0;
    const std::string classic =
        rangeLine(sheet, row, b.firstCol, b.lastCol, widthSum, LineLength::Classic);
    require(classic.size() == kRangeLineWidth, "a copied line is 200 characters by default");
    if (!showAll) continue;
    std::string whole =
        rangeLine(sheet, row, b.firstCol, b.lastCol, widthSum, LineLength::WholeRow);
    require(whole.size() >= static_cast<size_t>(widthSum), "a whole row spans its columns");
    whole.resize(kRangeLineWidth, ' ');
    require(whole == classic, "a whole row begins with the line the default writes of it");
  }
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gridly::fuzz::readAndShow(data, size, false);
  gridly::fuzz::readAndShow(data, size, true);
  return 0;
}
