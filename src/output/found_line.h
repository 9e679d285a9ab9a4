#pragma once
// The line that names a cell holding the text looked for, for a run that searches many
// files from the shell: NAME:ADDRESS:TEXT, the file's host name, the cell ("B12") and the
// text it shows, as grep names a matching line after its file's name. One line a cell:
// nothing in a name or a text may end the line or reach the terminal as a control
// sequence.

#include <string>
#include <string_view>

namespace gridly {

/// The line, with its LF. `hostName` is as the host writes it (UTF-8); a control
/// character in it becomes "?". `glyphs` are what the cell shows (cellGlyphs): with `utf8`
/// each goes out in UTF-8 (a control code's byte shows as its glyph, so it is no control
/// character), else as the code page 437 byte that shows it ('?' where there is none), but
/// a control code (0-31, 127) as its ASCII stand-in.
std::string foundCellLine(std::string_view hostName, int row, int col, std::u32string_view glyphs,
                          bool utf8);

}  // namespace gridly
