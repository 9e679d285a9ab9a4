#pragma once
// A cell's address as the user writes it and as the status line shows it: the column's
// letters, then the row counted from 1 ("B12", "IV8192"). In the spreadsheet's own notation
// a "$" may stand before either part ("$B$12", "B$12"), marking it absolute in a formula;
// for naming a cell it changes nothing.

#include <optional>
#include <string>
#include <string_view>

namespace gridly {

/// A cell named by an address: 0-based row and column, which may lie beyond the sheet (and
/// beyond the format's A1..IV8192), for the caller to bring into it.
struct CellAddress {
  int row = 0;
  int col = 0;
  bool operator==(const CellAddress&) const = default;
};

/// Reads an address: blanks around it are ignored, the letters may be of either case. One
/// or two letters make a column (A-Z, AA-ZZ: the format's columns end at IV, and ZZ lies
/// beyond them); more letters, a row of 0, no row, or anything else make no address. A row
/// too large for any sheet is read as the largest number the result holds.
std::optional<CellAddress> parseCellAddress(std::string_view text);

/// "B12": the column's name and the row counted from 1, for a cell of the format's area.
std::string cellAddressText(int row, int col);

}  // namespace gridly
