#pragma once
// The name a workbook gives the one sheet it holds: the name of the file it came from, as
// far as Excel allows a sheet's name.

#include <string>
#include <string_view>

namespace gridly {

/// The sheet name for a file named `fileName` (a host name in UTF-8, without its folder):
/// the name without its last extension ("SALES.WK1" is "SALES", "report.2024.wk1" is
/// "report.2024"), each character Excel forbids in a sheet name (: \ / ? * [ ]), each
/// control character and each byte that is no UTF-8 made "_", an apostrophe at either end
/// dropped, cut to Excel's 31 characters as Excel counts them (in UTF-16 units, never
/// inside a character); "Sheet1" when nothing
/// is left, and "History" (a name Excel keeps for itself) as "History_".
std::string excelSheetName(std::string_view fileName);

}  // namespace gridly
