#pragma once
// One sheet row as a copy or a printout holds it: each cell's text from its column's start,
// running on over the following columns until the next cell that shows something. By
// default a line is 200 characters, as the spreadsheet's own copies were; a run that shows
// everything the file holds writes the whole row instead, since a sheet of many columns
// would otherwise lose all of them past the 200th character without a word; a copy of a
// screen that fits its window is as wide as the window. Shared by the range writer and
// anything else that writes rows.

#include <string>
#include <string_view>

namespace gridly {

class Worksheet;

/// Characters in every line of a copy or printout by default (without the line end).
constexpr int kRangeLineWidth = 200;

/// How long the lines of a copy are: cut at a width and filled with blanks up to it, or
/// whole rows.
struct LineLength {
  /// As long as the row needs: the columns' widths added up, or further where the last
  /// text runs on past them (everything shown: /ALL).
  bool wholeRow = false;
  /// Otherwise the characters of every line: kRangeLineWidth, or a screen's width for a copy
  /// of a screen that fits its window.
  int width = kRangeLineWidth;

  /// kRangeLineWidth characters.
  static const LineLength Classic;
  static const LineLength WholeRow;
  /// Lines of `width` characters (at least none).
  static constexpr LineLength cutAt(int width) { return {false, width > 0 ? width : 0}; }

  bool operator==(const LineLength&) const = default;
};
inline constexpr LineLength LineLength::Classic{false, kRangeLineWidth};
inline constexpr LineLength LineLength::WholeRow{true, kRangeLineWidth};

/// The length of the lines a run writes: `showAll` is whether it shows everything.
inline LineLength lineLengthFor(bool showAll) {
  return showAll ? LineLength::WholeRow : LineLength::Classic;
}

/// Row `row` from column `colFrom` to `colTo` as a line of `length`. The columns' widths,
/// added up, go to `widthSum` (the printer's set-up string depends on it).
std::string rangeLine(const Worksheet& sheet, int row, int colFrom, int colTo, int& widthSum,
                      LineLength length);

/// The same line as glyphs (cellGlyphs), for a line written in UTF-8: a letter of a LICS
/// label that code page 437 lacks, '?' in rangeLine, is its own character here.
std::u32string rangeGlyphLine(const Worksheet& sheet, int row, int colFrom, int colTo,
                              LineLength length);

/// Appends the UTF-8 form of `line`, a line of rangeLine for the same row, columns and
/// length (or the start of one), each character its glyph; the letters of the sheet's LICS
/// labels that the code page lacks come from rangeGlyphLine.
void appendLineUtf8(const Worksheet& sheet, int row, int colFrom, int colTo, LineLength length,
                    std::string_view line, std::string& out);

}  // namespace gridly
