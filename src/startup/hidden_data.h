#pragma once
// What the default mode left out of the files a run showed or wrote: the formula cells it
// does not show and the cells cut by the 2500-cell limit. The loading lines that say a
// sheet was cut are on the screen for a moment only, and nothing at all says that formulas
// were passed over, so a run that hid data ends with one line that says how much and how
// to see it.

#include <map>
#include <string>

namespace gridly {

class HiddenData {
 public:
  /// The counts file `file` of the list (1-based) gave as it was loaded; a file shown again
  /// replaces its earlier counts, so that each file counts once.
  void record(int file, int formulaCells, int cutCells);

  /// The line that tells of it, without a line end: "gridly: 1426 formula cells were not
  /// shown and 16269 cells were cut; /ALL shows them (or SHOWALL=ON in ZEPH.INI)", with
  /// "written" for "shown" after an export as text, and "(in 3 files)" after the counts
  /// when several files hid data. Empty when nothing was hidden.
  std::string notice(bool exported) const;

 private:
  struct Counts {
    int formulaCells = 0;
    int cutCells = 0;
  };
  std::map<int, Counts> files_;
};

}  // namespace gridly
