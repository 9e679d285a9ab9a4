#pragma once
// The names of the outputs that an export of several files writes into one folder: each
// named after its file, and no two alike, not even to a file system that ignores letter
// case (a memory stick, a disk shared with Windows), so that no output can take another's
// place.

#include <string>
#include <string_view>
#include <vector>

namespace gridly {

/// The output names for files of the host names `sources` (without their folders), in
/// list order, each with `extension` ("csv", "xlsx", "txt"):
/// - the host name without its last extension: "sales.wk1" gives "sales.xlsx",
///   "report.2024.wk1" "report.2024.xlsx", "README" "README.xlsx";
/// - where two or more files would get names that are the same ignoring letter case
///   ("sales.wk1" and "SALES.WKS"), each of them keeps its whole name: "sales.wk1.xlsx",
///   "SALES.WKS.xlsx";
/// - where even those coincide (names that differ in letter case only, "Budget.WK1" and
///   "BUDGET.wk1"), the second and later ones in list order get "-2", "-3", ... before the
///   extension ("BUDGET.wk1-2.xlsx"), a number no other name of the list has taken.
std::vector<std::string> outputNames(const std::vector<std::string>& sources,
                                     std::string_view extension);

/// A form of a host name that two names share exactly when they are the same ignoring
/// letter case (the letters the code page holds in both cases, as host names are compared
/// elsewhere); any other character stays as it is.
std::string caseFoldedName(std::string_view hostName);

}  // namespace gridly
