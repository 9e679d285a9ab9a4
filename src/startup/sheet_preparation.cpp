#include "startup/sheet_preparation.h"

#include "files/file_list.h"
#include "format/int_to_text.h"
#include "platform/text_screen.h"
#include "sheet/worksheet_reader.h"
#include "startup/program.h"

namespace gridly {

namespace {

// One axis of the narrowing. The reader's seen bounds start at 9999 and 0 and only move
// for cells it saw, so an axis without any cell, or one that only cells outside the extent
// moved, would come out inverted or outside the grids: the bounds the file declared are
// kept then (the extent itself, unless the sheet is kept whole).
void narrowAxis(int16_t& first, int16_t& last, int16_t seenFirst, int16_t seenLast,
                int16_t extentFirst, int16_t extentLast) {
  const bool usable = extentFirst <= seenFirst && seenFirst <= seenLast && seenLast <= extentLast;
  if (!usable) return;
  first = seenFirst;
  last = seenLast;
}

// The line that says so, when the sheet was narrowed (and shown as the loader's lines are);
// empty otherwise.
std::string narrowToCells(Program& program, const SheetBounds& seen) {
  Worksheet& sheet = program.sheet;
  SheetBounds narrowed = sheet.bounds;
  narrowAxis(narrowed.firstRow, narrowed.lastRow, seen.firstRow, seen.lastRow,
             sheet.extent.firstRow, sheet.extent.lastRow);
  narrowAxis(narrowed.firstCol, narrowed.lastCol, seen.firstCol, seen.lastCol,
             sheet.extent.firstCol, sheet.extent.lastCol);
  if (narrowed == sheet.bounds) return {};
  sheet.bounds = narrowed;
  // A sheet kept whole declares its area and then shows what it holds; that the two
  // differ is the rule there (a RANGE of A1..IV8192 around a few cells), not news.
  if (sheet.keptWhole()) return {};
  std::string line = "Spreadsheet adjusted for outlying cells: now defined as having " +
                     intToText(narrowed.rowCount()) + " rows, " + intToText(narrowed.colCount()) +
                     " cols";
  program.screen.writeText(line, true);
  // The line reaches the terminal now, as the loader's own lines do.
  program.screen.flush();
  return line;
}

std::string cellName(const Worksheet& sheet, int row, int col) {
  return sheet.columnName(col) + intToText(row + 1);
}

std::string buildInfoLine(const Worksheet& sheet, const FileEntry& entry) {
  const SheetBounds& b = sheet.bounds;
  return entry.path + "   created " + entry.stamp +
         "  Min: " + cellName(sheet, b.firstRow, b.firstCol) +
         "  Max: " + cellName(sheet, b.lastRow, b.lastCol);
}

// A file that vanished or cannot be read is shown as one empty cell, with the reason on
// the InfoLine, so the user can still step on through the list or quit as usual.
void showUnreadable(Program& program, const FileEntry& entry) {
  startEmptySheet(program.sheet, program.options.showAll);
  program.sheet.trimMemory();
  program.infoLine = entry.path + "   could not be read";
}

}  // namespace

bool prepareSheet(Program& program, const FileEntry& entry, SheetPreparation* prepared) {
  SheetPreparation ignored;
  SheetPreparation& found = prepared != nullptr ? *prepared : ignored;
  found = {};
  // How the cells show is settled with how the sheet is read: /ALL shows every format.
  program.sheet.everyFormat = program.options.showAll;
  program.sheet.licsText = program.options.licsText;
  found.loaded = loadWorksheet(entry.openedPath(), program.files, program.sheet, program.screen,
                               program.options.showAll);
  const LoadResult& loaded = found.loaded;
  if (loaded.outcome == LoadOutcome::InvalidFile) return false;
  if (loaded.outcome == LoadOutcome::Unreadable) {
    showUnreadable(program, entry);
    return true;
  }
  Worksheet& sheet = program.sheet;
  // A file without a RANGE record has no grids to show: give it one empty cell at A1.
  if (sheet.column(sheet.extent.firstCol) == nullptr) {
    if (sheet.keptWhole()) {
      sheet.sizeWholeSheet({0, 0, 0, 0});
    } else {
      sheet.sizeWorksheet({0, 0, 0, 0});
    }
  }
  found.narrowingLine = narrowToCells(program, loaded.seenBounds);
  sheet.labels.shrink();
  program.infoLine = buildInfoLine(sheet, entry);
  return true;
}

}  // namespace gridly
