#pragma once
// The worksheet reader: reads one file in the 1-2-3 record format into the Worksheet,
// printing its progress lines on the screen.

#include <string>

#include "sheet/worksheet.h"

namespace gridly {

class DosFiles;
class ReadableFile;
class TextScreen;

enum class LoadOutcome {
  Loaded,       ///< the sheet is in the Worksheet
  InvalidFile,  ///< not a worksheet: the two error lines were printed; the program ends
  Unreadable,   ///< the file could not be opened, or reading it failed: a line says so
};

struct LoadResult {
  LoadOutcome outcome = LoadOutcome::Loaded;
  /// Smallest and largest row and column of the cell records seen (see the reader).
  SheetBounds seenBounds{9999, 0, 9999, 0};
  int recordCount = 0;
  /// Cells of the file that could not be kept (the system had no memory for them); each
  /// shows empty.
  int droppedCells = 0;
  /// What the default mode left out that showing everything would show (see
  /// RecordDecoder): formula cells, and cells outside the cell limit's grids.
  int formulasNotShown = 0;
  int cellsCut = 0;
  /// What was wrong with the file, without its name, as the first line printed about it
  /// said ("Invalid file version.  ..."); empty when nothing was. Also set for a file that
  /// loaded but ended inside a record, or whose cells could not all be kept.
  std::string message;
};

/// Reads the whole file at `path` into `sheet`. The sheet starts over as an empty A1 sheet
/// with no labels and no default mask, so nothing of the previous file is left when this
/// one has no RANGE or WINDOW1 record or cannot be read; whatever the file holds, the
/// sheet has at least its A1 afterwards. With `showAll` the sheet is kept
/// whole, with its formulas, and Symphony 1.0 files are read too (see RecordDecoder).
LoadResult loadWorksheet(const std::string& path, DosFiles& files, Worksheet& sheet,
                         TextScreen& screen, bool showAll = false);

/// Reads an open file into `sheet` as loadWorksheet does; `name` is only for messages. The
/// file is read from its current position in chunks of kChunkSize bytes (a large one kept
/// whole with `showAll`: in larger chunks, read ahead), and reading stops for good at the
/// EOF record or when the file turns out not to be a worksheet.
LoadResult readWorksheetFile(ReadableFile& file, const std::string& name, Worksheet& sheet,
                             TextScreen& screen, bool showAll = false);

/// Empties `sheet` as a load begins: one empty cell at A1 (kept whole with `showAll`), no
/// labels, no default format, no version, nothing hidden, no window, no range names.
void startEmptySheet(Worksheet& sheet, bool showAll);

/// Bytes read from the file at a time.
constexpr size_t kChunkSize = 16000;
/// Records are decoded while more than this many bytes are buffered (or the file is all
/// read); a record that is longer than that waits until all of it has been read.
constexpr size_t kDecodeWindow = 300;

}  // namespace gridly
