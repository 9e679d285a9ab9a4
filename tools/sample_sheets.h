#pragma once
// The bundled sample sheets: a handful of small worksheet files that together show every
// label alignment, every number and date format, column widths, formulas, a sheet larger
// than the screen and one larger than the cell limit. They are made here, byte for byte the
// same on every run, so the copies kept in samples/ can be checked against them.

#include <string>
#include <vector>

namespace gridly {

struct SampleSheet {
  std::string name;   ///< an MS-DOS file name: 8.3, upper case
  std::string bytes;  ///< the whole file
  std::string shows;  ///< one line for the README: what the sheet is there to show
};

/// Every sample, in the order the README lists them.
std::vector<SampleSheet> sampleSheets();

/// The samples folder's README.md, listing the samples.
std::string samplesReadme();

}  // namespace gridly
