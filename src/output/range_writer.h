#pragma once
// The range writer: a rectangle of the sheet as 200-character text lines (CR LF ended) to
// a file or a device, with the printer strings when it goes to the printer port. It draws
// nothing: it says how the write went, and whoever called it tells the user. The lines are
// the screen's code page 437 bytes, except in a copy into a file of a sheet whose text is
// LICS, which is UTF-8 where the locale shows UTF-8.

#include <functional>
#include <string>

namespace gridly {

struct Program;

/// What a printout covers; it chooses the closing string sent to the printer.
enum class RangeScope {
  WholeSheet,  ///< the whole sheet: `afterFull`
  Part,        ///< the marked block or the screen: `afterPart`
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

/// rowTo and colTo are cut to the sheet's bounds. `mode` 'O' overwrites, anything else
/// appends. `openAs`, when not empty, is the name the file is opened by, naming the same
/// file as `destination` (which the printer port is compared with). `opened`, when given,
/// is called once the destination is open and before the first byte goes to it, so that
/// the caller can show where the output goes while it is written (a printout can wait
/// long for the spooler); it is not called when the destination cannot be opened.
RangeWriteResult writeRange(Program& program, int rowFrom, int rowTo, int colFrom, int colTo,
                            const std::string& destination, char mode, RangeScope scope,
                            const std::string& openAs = {},
                            const std::function<void()>& opened = {});

}  // namespace gridly
