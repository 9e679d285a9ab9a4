#pragma once
// Where "Go to: " takes the cursor: a cell the user names by its address ("B12", "$B$12",
// "ab120") or by a range name of the file (the range's top-left corner), letter case
// ignored. A place outside the sheet's bounds is taken at the nearest cell inside them, as
// the row goto brings "+" and "-" to the sheet's edge.

#include <optional>
#include <string>
#include <string_view>

#include "sheet/cell_address.h"

namespace gridly {

class Worksheet;

struct GoToTarget {
  std::optional<CellAddress> cell;  ///< inside the bounds; nothing when the cursor stays
  std::string problem;              ///< why the cursor stays, for the user; empty for none
};

/// The cell `typed` names in `sheet`. A range name of the file is looked for first, in the
/// order the file gives them (blanks around either ignored, the name in the screen's
/// letters), then an address. An empty (or blank) text names nothing and has no problem;
/// any other text that is neither gives the problem to show.
GoToTarget goToTarget(std::string_view typed, const Worksheet& sheet);

}  // namespace gridly
