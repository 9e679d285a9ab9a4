#pragma once
// Finding cells by their text. A cell matches when what the user looks for (TextMatch) is
// in the text the cell shows in its column, or in its label's text without the prefix (a
// label cut to its column, or one whose prefix shows nothing, is still found by its words),
// or in the formula of a formula cell, which only a sheet kept whole keeps.
//
// The search walks the sheet's bounds as the user reads them: along a row, then down the
// rows. Every function here is pure: it reads the sheet and changes nothing, so the sheet
// must not change while one runs. A large sheet is searched in bands of rows on several
// threads; what they find is taken in the order of the walk.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/cell_address.h"

namespace gridly {

class TextMatch;
class Worksheet;
struct CellRecord;

/// Whether the cell at (row, col) matches; never for an empty cell or one outside the sheet.
bool cellMatches(const Worksheet& sheet, const TextMatch& match, int row, int col);

enum class SearchDirection {
  Forward,   ///< from the cell after the start: right along the row, then down
  Backward,  ///< from the cell before the start: left along the row, then up
};

/// Which columns a search may stop in.
enum class SearchedColumns {
  All,
  Shown,  ///< only columns wider than 0: a column narrowed to nothing cannot hold the cursor
};

struct FoundCell {
  CellAddress cell;
  /// The search went past the end of the bounds (past their start, going backward) and
  /// went on from their other end.
  bool wrapped = false;
  bool operator==(const FoundCell&) const = default;
};

/// The first matching cell of the bounds from the cell after `from` in `direction`, going
/// on once from the other end of the bounds when the end is reached; `from` itself comes
/// last, so a sheet whose only match is `from` finds it again, wrapped. A `from` outside
/// the bounds is taken at the nearest cell inside them. nullopt when no cell matches, or
/// when `match` is empty.
std::optional<FoundCell> findCell(const Worksheet& sheet, const TextMatch& match, CellAddress from,
                                  SearchDirection direction,
                                  SearchedColumns columns = SearchedColumns::Shown);

/// Calls `each(row, col)` for every matching cell of the bounds, row by row and along each
/// row, in every column; on the calling thread, in that order.
void forEachMatchingCell(const Worksheet& sheet, const TextMatch& match,
                         const std::function<void(int row, int col)>& each);

/// What a matching cell is reported by, as glyphs (cellGlyphs: a letter of a LICS label
/// that the code page lacks is itself): the text it shows without the blanks around it, or
/// where it shows nothing its label's text, or else its formula.
std::u32string matchedGlyphs(const Worksheet& sheet, int row, int col);

/// The pieces of a cell a search compares besides the text it shows: the label of a label
/// cell as the file keeps it (its prefix included; empty for other cells), a label's text
/// without the prefix as the screen shows its characters (a sheet's LICS text in code page
/// 437; labelBody gives its bytes), and the text of a formula cell's formula, alike
/// (nullopt without one).
std::string_view cellLabel(const Worksheet& sheet, const CellRecord& cell);
std::string labelTextOf(const Worksheet& sheet, std::string_view label);
std::optional<std::string> cellFormulaText(const Worksheet& sheet, int row, int col);

}  // namespace gridly
