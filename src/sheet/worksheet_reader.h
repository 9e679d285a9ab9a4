#pragma once
// The worksheet reader: reads one file in the 1-2-3 record format into the Worksheet,
// printing its progress lines on the screen.

#include <string>

#include "sheet/worksheet.h"

namespace gridly {

class DosFiles;
class TextScreen;

enum class LoadOutcome {
  Loaded,       ///< the sheet is in the Worksheet
  InvalidFile,  ///< not a worksheet: the two error lines were printed; the program ends
  CannotOpen,   ///< the file could not be opened or read: a line says so
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::Loaded;
  /// Smallest and largest row and column of the cell records seen (see the reader).
  SheetBounds seenBounds{9999, 0, 9999, 0};
  int recordCount = 0;
};

/// Reads the whole file at `path` into `sheet`.
LoadResult loadWorksheet(const std::string& path, DosFiles& files, Worksheet& sheet,
                         TextScreen& screen);

}  // namespace gridly
