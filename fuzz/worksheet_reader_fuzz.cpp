// A whole worksheet file, any bytes, through the reader and on to the screen as the
// per-file cycle takes it: read it, narrow the sheet to the cells seen, format every cell
// and draw the screen at A1. The grids stay within the cell limit and inside A1..IV32767,
// the bounds are the extent, every label cell names a stored label; after the narrowing
// the bounds lie inside the extent.
//
// Input: the file.

#include <string>

#include "format/cell_formatter.h"
#include "fuzz_input.h"
#include "sheet/record_decoder.h"
#include "sheet/worksheet_reader.h"
#include "support/test_program.h"
#include "viewer/screen_drawing.h"

namespace gridly::fuzz {
namespace {

void checkSheet(const Worksheet& sheet, const LoadResult& result, size_t fileSize) {
  const SheetBounds& extent = sheet.extent;
  require(extent.firstRow >= 0 && extent.firstCol >= 0 && extent.lastCol <= 255,
          "the extent lies inside A1..IV32767");
  require(extent.firstRow <= extent.lastRow && extent.firstCol <= extent.lastCol,
          "the extent is never inverted");
  require(static_cast<long>(extent.rowCount()) * extent.colCount() <= 2500,
          "the extent holds at most 2500 cells");
  require(sheet.bounds == extent, "after reading, the bounds are the extent");
  require(sheet.labels.labelCount() <= 2500, "at most 2500 labels");
  require(result.recordCount >= 0 && static_cast<size_t>(result.recordCount) <= fileSize / 4 + 1,
          "every record counted takes its four header bytes");
  require(result.outcome != LoadOutcome::CannotOpen, "a file in memory can always be read");

  for (int row = extent.firstRow; row <= extent.lastRow; ++row) {
    for (int col = extent.firstCol; col <= extent.lastCol; ++col) {
      const CellRecord& cell = sheet.cell(row, col);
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
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  TestProgram test;
  const std::string path = "C:\\DATA\\FUZZ.WK1";
  test.files.addFile(path, std::string(reinterpret_cast<const char*>(data), size));
  Program& program = test.program;
  Worksheet& sheet = program.sheet;

  const LoadResult result = loadWorksheet(path, test.files, sheet, test.screen);
  checkSheet(sheet, result, size);
  if (result.outcome != LoadOutcome::Loaded) return 0;

  // Narrowed to the cells seen when they make a rectangle inside the grids; an empty sheet
  // keeps its extent.
  const SheetBounds& seen = result.seenBounds;
  if (seen.firstRow <= seen.lastRow && seen.firstCol <= seen.lastCol &&
      sheet.extent.contains(seen.firstRow, seen.firstCol) &&
      sheet.extent.contains(seen.lastRow, seen.lastCol)) {
    sheet.bounds = seen;
  }
  sheet.labels.shrink();
  for (int row = sheet.bounds.firstRow; row <= sheet.bounds.lastRow; ++row) {
    for (int col = sheet.bounds.firstCol; col <= sheet.bounds.lastCol; ++col) {
      formatCell(sheet, row, col);
    }
  }
  resetForFile(program.view, program.marks);
  program.infoLine = path;
  drawScreen(program);
  require(test.screen.cursorRow() >= 1 && test.screen.cursorRow() <= test.screen.lines(),
          "the cursor stays on the screen");
  return 0;
}
