#pragma once
// The XLSX writer: a sheet as an Excel workbook of one sheet, through libxlsxwriter. Every
// cell goes in at its address with its stored value, its formula where Excel has an exact
// counterpart (see xlsx_formula.h) with the stored result as the formula's value, its
// number format and its alignment (xlsx_cell.h); the columns get the file's widths and the
// hidden ones are hidden, the sheet's view is its author's window with its titles frozen,
// and the range names are the workbook's defined names (xlsx_layout.h). The
// rows are written in order in libxlsxwriter's low-memory mode, which keeps one row in
// memory, so that the largest sheet converts in little more than the sheet itself takes.
//
// libxlsxwriter writes numbers with 16 digits and cannot write an error value; where the
// sheet holds either, the workbook is mended afterwards (xlsx_mending.h), so that every
// double comes back exactly and NA and ERR are Excel's #N/A and #VALUE!.

#include <functional>
#include <memory>
#include <string>

namespace gridly {

class StagedFile;
class Worksheet;
struct XlsxLayout;

/// Makes a staged file for the workbook's bytes (null with a message when it cannot).
using XlsxStage = std::function<std::unique_ptr<StagedFile>(std::string& message)>;

/// Writes `sheet` (kept whole, with its formulas) as a workbook laid out as `layout` says.
/// Returns the staged file that holds the whole workbook (`stage` may be asked for two:
/// one for libxlsxwriter, one for the mended workbook), ready to be committed or copied;
/// null, with a message for the user, when it could not be written.
std::unique_ptr<StagedFile> writeXlsx(const Worksheet& sheet, const XlsxLayout& layout,
                                      const XlsxStage& stage, std::string& message);

}  // namespace gridly
