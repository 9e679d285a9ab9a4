#pragma once
// The largest sheet the file format can describe: a RANGE of 256 columns by 8192 rows with
// a cell record in every place, INTEGER, NUMBER and LABEL in turn (two million records,
// tens of megabytes). The viewer keeps only the first 20 columns by 125 rows of it, so
// loading it shows whether time and memory stay bounded by what is kept, not by the size
// of the file. Written a row at a time: the generator itself stays small.

#include <cstdint>
#include <string>

namespace gridly {

/// What fills the limit sheet's places.
enum class LimitCells {
  Mixed,     ///< INTEGER, NUMBER and LABEL records in turn
  Formulas,  ///< FORMULA records: numeric ones, and every sixth a string formula with its
             ///< STRING record
};

struct LimitSheetSize {
  static constexpr int kColumns = 256;
  static constexpr int kRows = 8192;
  int64_t bytes = 0;
  int64_t cellRecords = 0;
};

/// Writes the sheet to a host file. False when the file could not be written whole.
bool writeLimitSheet(const std::string& hostPath, LimitSheetSize& written,
                     LimitCells cells = LimitCells::Mixed);

/// The same, in a child process, for programs that measure the peak memory of processes
/// they start: a child made by fork counts its parent's anonymous memory in its peak, so
/// the parent must stay as small as it began.
bool writeLimitSheetApart(const std::string& hostPath, LimitSheetSize& written,
                          LimitCells cells = LimitCells::Mixed);

}  // namespace gridly
