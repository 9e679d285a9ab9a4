#pragma once
// ExcelNames: the defined names a workbook gives its sheet's range names, in the form Excel
// takes. A range name of 1-2-3 may hold characters that no Excel name may (a blank, "-",
// "/", "~"), begin with a digit ("1CORN"), read as a cell of Excel's larger sheet ("TAX1"
// is column TAX, row 1) or differ from another only in letter case, which Excel ignores;
// each such name gets a safe form close to its own, so that every name the author gave a
// range is found in the workbook. Only a name nobody could have typed (an empty one, or one
// with a control byte: leftovers of a damaged or uncleared record) is left out.
//
// The rules, as Excel and the Office Open XML formula grammar have them: a name begins with
// a letter, "_" or "\" and goes on with letters, digits, "_" and "."; it is not TRUE or
// FALSE, not a cell in A1 form within XFD1048576 nor in R1C1 form (R, C, R1, C1, RC, R1C1,
// ...), and holds nothing of "_xlnm.", the prefix of Excel's own names.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "sheet/cell_record.h"

namespace gridly {

class ExcelNames {
 public:
  /// Excel's form of the range name `name` (the file's bytes up to the NUL) of a file of
  /// BOF version `version`, its characters read as a label's are (LICS where `lics` and
  /// the version keep it, else code page 437), told apart from the names given so far;
  /// nullopt for a name that is left out. Each character Excel does not take becomes "_"
  /// ("TOTAL 86" and "TOTAL-86" are both TOTAL_86, the second then TOTAL_86_2), a "\"
  /// after the first character too; a name that would not begin well, would read as a
  /// cell or is reserved gets "_" in front ("_1CORN", "_TAX1", "_R", "_TRUE"), "_xlnm."
  /// becomes "_xlnm_"; a name
  /// already given, regardless of letter case, gets "_2", "_3", ...
  std::optional<std::string> add(std::string_view name, int version, bool lics);

 private:
  std::unordered_set<std::u32string> taken_;            ///< case-folded forms of the names given
  std::unordered_map<std::u32string, int> nextNumber_;  ///< by folded form, for "_2", ...
};

/// Whether Excel reads `name` (ASCII, any letter case) as a cell reference: A1 to XFD1048576
/// (leading zeros of the row too), or R1C1 forms such as R, C, R2, C3, RC, R2C3.
bool readsAsExcelCell(std::string_view name);

/// The formula of a defined name for `area` of the sheet `sheetName`: "='SALES'!$A$1:$B$4"
/// (a single cell without the colon), the sheet's name quoted as Excel quotes it;
/// "=#REF!", Excel's own form for a name whose cells are gone, where `area` is nullopt.
std::string excelNameFormula(const std::string& sheetName, const std::optional<SheetBounds>& area);

}  // namespace gridly
