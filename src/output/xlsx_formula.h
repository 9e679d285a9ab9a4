#pragma once
// The formula translator: turns the compiled form of a formula cell (reverse Polish code,
// as the spreadsheet stores it) into an Excel formula that computes the same result from
// the same cells, or says that there is none, and then the cell keeps its value only.
//
// Excel has an exact counterpart for most of the spreadsheet's formulas, but many of them
// are spelled otherwise, take their arguments in another order or count from another base:
// @PMT(p,i,n) is PMT(i,n,-p) (and so @PV, @FV), @CHOOSE(x,...) is CHOOSE(x+1,...), the
// offsets of @VLOOKUP, @HLOOKUP, @INDEX, @MID, @FIND and @REPLACE count from 0, @YEAR counts
// from 1900, @INT truncates (TRUNC), @LOG is LOG10, @STD and @VAR are over the population
// (STDEVP, VARP), @COUNT counts labels too (COUNTA), #AND#, #OR#, #NOT# are AND, OR, NOT,
// and A1..B2 is A1:B2. The spreadsheet's truth values are the numbers 1 and 0, where
// Excel's are TRUE and FALSE: a comparison whose result is used as a number is N(...).
//
// Where the two programs read the same cells differently the formula has no counterpart:
// the spreadsheet takes a label as 0 in arithmetic and counts it as a 0 in @AVG, @MIN,
// @MAX, @STD and @VAR, and counts a single blank cell in @COUNT and @AVG; it looks a value
// up by going down the first column, where Excel halves the range, which agrees only on
// ascending keys. The translator asks the sheet (ReferencedCells) and keeps the value only
// where the cells would make the results differ. Functions whose results depend on the day
// or on chance (@NOW, @TODAY, @RAND) keep the stored value, which a recalculation would
// lose; so do those that Excel computes otherwise (@MOD, @VALUE, @DATEVALUE, @TIMEVALUE,
// @CHAR, @CODE, @PROPER, @IRR, @DDB, the database functions, @CELL, @CELLPOINTER, @@),
// @DATE and @TIME unless their arguments are a valid date or time written out, and any
// reference to a deleted cell or outside the sheet.
//
// The work is linear in the length of the code, which is bounded; nothing reads past the
// bytes given.

#include <string>
#include <string_view>

#include "sheet/cell_record.h"

namespace gridly {

/// What the cells that a formula refers to hold, as far as the translator needs to know.
class ReferencedCells {
 public:
  enum class Content {
    Empty,
    Number,  ///< a number, integer or numeric formula, the error values among them
    Text,    ///< a label or a string formula's text
    Other,   ///< anything else (a string formula without its text)
  };
  virtual ~ReferencedCells() = default;
  virtual Content contentAt(int row, int col) const = 0;
  /// Some cell of the rectangle holds text (or Other).
  virtual bool holdsText(const SheetBounds& area) const = 0;
  /// Every cell of the rectangle holds a number.
  virtual bool allNumbers(const SheetBounds& area) const = 0;
  /// The cells of the rectangle (one row or one column) hold numbers that rise strictly
  /// from the first to the last; false when the answer would take too long to find.
  virtual bool strictlyRising(const SheetBounds& line) const = 0;
};

/// An Excel formula, or why there is none.
struct ExcelFormula {
  std::string text;  ///< without the leading "="; empty when the cell keeps its value only
  /// What has no counterpart ("@NOW", "a label in arithmetic", ...), when `text` is empty.
  std::string reason;
};

/// The Excel formula of the compiled code `compiled` (the FORMULA record's bytes from 15
/// on) of the formula at (`row`, `col`), 0-based, in a file of BOF version `version`.
/// Strings in the formula are decoded as labels are (sheetTextUtf8), LICS when `licsText`.
/// `textResult`: the cell is a string formula (its result is text).
ExcelFormula translateFormula(std::string_view compiled, int row, int col, int version,
                              bool licsText, bool textResult, const ReferencedCells& cells);

}  // namespace gridly
