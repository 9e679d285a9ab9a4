#pragma once
// The columns a file hides. When everything the file holds is shown they start at width 0,
// as columns narrowed to nothing: the cursor passes over them, the widths of the file that
// Alt-O restores keep them at 0, and a key shows them all again at the widths the file
// gives them. The status line says while some are hidden.

#include <string>
#include <vector>

#include "viewer/redraw.h"

namespace gridly {

class Worksheet;

/// A column the file hides, and the width the file gives it.
struct HiddenColumn {
  int col = 0;
  int width = 0;
  bool operator==(const HiddenColumn&) const = default;
};

/// Narrows each of `cols` in the sheet to 0, also as the width Alt-O restores; the result
/// remembers what each was. Columns outside the sheet are left out.
std::vector<HiddenColumn> hideColumns(Worksheet& sheet, const std::vector<int>& cols);

/// The key that shows them: each column still 0 wide gets the width the file gives it
/// again (Alt-O hides it once more). Redraw::Screen; false in `known` when the file hides
/// no column, so that the key is one the viewer does not know.
Redraw showHiddenColumns(Worksheet& sheet, const std::vector<HiddenColumn>& hidden, bool& known);

/// How many of them are 0 wide now.
int stillHidden(const Worksheet& sheet, const std::vector<HiddenColumn>& hidden);

/// The status line's word on them, for `count` columns hidden: "3 cols hidden (Alt-H)";
/// empty for none.
std::string hiddenColumnsNote(int count);

/// Row 2's `status` with `note` at its right end, when the status leaves a blank before it;
/// else the status as it is.
std::string withNote(std::string status, const std::string& note);

}  // namespace gridly
