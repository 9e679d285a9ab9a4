#pragma once
// Preparing one file of the list for the viewer: loading it, narrowing the sheet to the
// cells that are really there and building the InfoLine. No text is made here: the
// formatter makes each as its cell is drawn.

#include <string>

#include "sheet/worksheet_reader.h"

namespace gridly {

struct FileEntry;
struct Program;

/// What preparing a file found beside the sheet itself.
struct SheetPreparation {
  LoadResult loaded;  ///< what the reader said about the file
  /// The line that said the sheet was narrowed to the cells in it ("Spreadsheet adjusted
  /// for outlying cells: ..."); empty when it was not.
  std::string narrowingLine;
};

/// Loads the file into program.sheet and readies it for drawing; the loading lines appear
/// on the screen. False when the file is not a worksheet at all, which ends the program.
/// A file that cannot be read is shown as one empty cell with the reason on the InfoLine.
/// `prepared`, when given, receives what was found on the way.
bool prepareSheet(Program& program, const FileEntry& entry, SheetPreparation* prepared = nullptr);

}  // namespace gridly
