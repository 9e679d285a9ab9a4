#pragma once
// The range writer: a rectangle of the sheet as 200-character text lines (CR LF ended) to
// a file or a device, with the printer strings when it goes to the printer port.

#include <string>

namespace gridly {

struct Program;

/// What a printout covers; it chooses the closing string sent to the printer.
enum class RangeScope {
  WholeSheet,  ///< the whole sheet: `afterFull`
  Part,        ///< the marked block or the screen: `afterPart`
};

/// rowTo and colTo are cut to the sheet's bounds. `mode` 'O' overwrites, anything else
/// appends. `openAs`, when not empty, is the name the file is opened by, naming the same
/// file as `destination` (which the message shows and the printer port is compared with).
/// Returns false when the destination could not be opened or written; a message on the
/// prompt row then says so.
bool writeRange(Program& program, int rowFrom, int rowTo, int colFrom, int colTo,
                const std::string& destination, char mode, RangeScope scope,
                const std::string& openAs = {});

}  // namespace gridly
