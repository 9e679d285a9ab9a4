#pragma once
// The copy and print dialog on the prompt row: which cells (the whole sheet, the marked
// block, the screen), for a copy the file and whether to append to it, then the range
// writer. A pure core (what each answer means, which block a choice writes, which file a
// name stands for) and the thin part that asks, checks the file and writes.

#include <optional>
#include <string>

#include "output/range_line.h"
#include "output/range_writer.h"
#include "platform/key_code.h"
#include "sheet/cell_record.h"
#include "viewer/overlay.h"

namespace gridly {

class Devices;
class DosFiles;
class Worksheet;
class ViewerIo;
struct ColorScheme;
struct MarkRange;
struct PrinterSettings;
struct ScreenLayout;

/// Alt-D copies to a file the user names; Alt-P prints to the printer port.
enum class CopyKind { Copy, Print };

/// The first question, the kind's word in front: two choices, or three once a block is
/// marked.
std::string whichCellsQuestion(CopyKind kind, bool marked);

/// What a key answers to the first question.
enum class CellsAnswer {
  WholeSheet,  ///< F
  Marked,      ///< M, only when a block is marked
  Screen,      ///< S
  Stop,        ///< Esc
  Refused,     ///< any other key: the bell, and the question waits
};
CellsAnswer answerWhichCells(KeyCode key, bool marked);

/// What a key answers to the question whether to append to an existing file.
enum class AppendAnswer {
  Append,     ///< A
  Overwrite,  ///< O
  Stop,       ///< Esc
  Ignored,    ///< any other key: the question waits, without a bell
};
AppendAnswer answerAppend(KeyCode key);

/// The cells a choice writes, the closing string a printout of them ends with and the
/// length of its lines: the sheet's bounds, the marked block, or the rows and columns of
/// the screen (a column cut off at the right edge included). Lines are as `length` says,
/// but the screen's are as wide as the screen when `screenFitsWindow`: a copy of the screen
/// holds what the window shows.
struct ChosenCells {
  SheetBounds block;
  RangeScope scope = RangeScope::Part;
  LineLength length = LineLength::Classic;
};
ChosenCells chosenCells(CellsAnswer choice, const SheetBounds& bounds, const MarkRange& marks,
                        const ScreenLayout& shown, LineLength length = LineLength::Classic,
                        bool screenFitsWindow = false);

/// The file a copy's completed name (EXTFSPEC's result and `code`) stands for: nothing when
/// it cannot be written (a code other than 0, or a wildcard left in it), else the name
/// without a bare dot at its end.
std::optional<std::string> copyFileOf(const std::string& completed, int code);

/// What the dialog works on.
struct CopyDialogParts {
  ViewerIo& io;
  Overlay& overlay;  ///< the dialog's questions and messages over the sheet
  const Worksheet& sheet;
  const MarkRange& marks;
  const ScreenLayout& shown;  ///< the screen, for the "S" choice and the prompt row
  const PrinterSettings& printer;
  const ColorScheme& colors;
  DosFiles& files;
  Devices& devices;
  LineLength lineLength;          ///< how long a line of the copy or printout is
  bool utf8Locale = false;        ///< a copy of a LICS sheet into a file is written in UTF-8
  bool screenFitsWindow = false;  ///< the screen has its window's size (see chosenCells)
};

/// Asks, and writes what the user chose. Its last question or message stays in `overlay`
/// for the caller to clear. When the destination cannot be opened or written, the reason
/// stays shown until a key or a click, or for 5 seconds.
void copyOrPrint(const CopyDialogParts& parts, CopyKind kind);

}  // namespace gridly
