#pragma once
// The sheet as plain text: the lines a copy of the whole sheet holds (the same display
// texts, widths and lines as the range writer makes), for writing to a stream that other
// programs read, so without the copy's trailing blanks and CR LF.

#include "output/range_line.h"

namespace gridly {

class Worksheet;
class WritableFile;

/// Writes the rows and columns of the sheet's bounds, each row as its copy line of
/// `length` with its trailing blanks removed and ended by LF. With `utf8` each character
/// goes out as the UTF-8 form of the glyph the screen shows for it (a letter of a LICS
/// label as itself, also one the screen shows as '?'), else as its byte. False when `out`
/// failed.
bool writeSheetText(const Worksheet& sheet, LineLength length, bool utf8, WritableFile& out);

}  // namespace gridly
