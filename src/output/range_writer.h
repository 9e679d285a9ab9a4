#pragma once
// The range writer: a rectangle of the sheet as text lines (CR LF ended, 200 characters by
// default, see range_line.h) to a file or a device, with the printer strings when it goes
// to the printer port. It draws nothing: it says how the write went, and whoever called it
// tells the user. The lines are the screen's code page 437 bytes, except in a copy into a
// file of a sheet whose text is LICS where the locale shows UTF-8, which is UTF-8.

#include <functional>
#include <string>

#include "output/range_line.h"

namespace gridly {

class Devices;
class DosFiles;
class Worksheet;
struct PrinterSettings;
struct SheetBounds;

/// What a printout covers; it chooses the closing string sent to the printer.
enum class RangeScope {
  WholeSheet,  ///< the whole sheet: `afterFull`
  Part,        ///< the marked block or the screen: `afterPart`
};

/// What happens to a file that is there already (a device takes the bytes either way).
enum class WriteMode {
  Overwrite,  ///< emptied first, or created
  Append,     ///< written after its last byte, or created
};

/// Where a range goes.
struct RangeDestination {
  Devices& devices;  ///< opens a name ending in ":"
  DosFiles& files;   ///< opens any other name
  /// The name the user knows it by: a printout's port, or a copy's completed file name.
  /// The printer strings go with the lines when it is the printer port exactly.
  std::string name;
  /// The name it is opened by, naming the same file as `name` (a copy opens the name as
  /// the user typed it); empty: `name`.
  std::string openAs;
  WriteMode mode = WriteMode::Overwrite;
  /// A copy in a UTF-8 locale: into a file that is no printer port or device, a sheet
  /// whose text is LICS is written in UTF-8, so that its letters keep their own characters.
  bool utf8 = false;
};

/// How a write ended.
enum class RangeWriteStatus {
  Written,     ///< every line reached the destination, which is closed
  NotOpened,   ///< the destination could not be opened; nothing was written
  Incomplete,  ///< it was opened, but not every byte reached it (it is closed all the same)
};

struct RangeWriteResult {
  RangeWriteStatus status = RangeWriteStatus::Written;
  std::string message;  ///< why, for the user; empty when written
  bool written() const { return status == RangeWriteStatus::Written; }
};

/// Writes the rows and columns of `block` (its last row and column cut to the sheet's
/// bounds), each as a line of `length`. `opened`, when given, is called once the
/// destination is open and before the
/// first byte goes to it, so that the caller can show where the output goes while it is
/// written (a printout can wait long for the spooler); it is not called when the
/// destination cannot be opened.
RangeWriteResult writeRange(const Worksheet& sheet, const PrinterSettings& printer,
                            const RangeDestination& destination, const SheetBounds& block,
                            RangeScope scope, LineLength length,
                            const std::function<void()>& opened = {});

}  // namespace gridly
