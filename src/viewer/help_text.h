#pragma once
// What the help screen says: the keys, the mouse actions when there is a mouse, and the
// marked block.

#include <string>
#include <string_view>
#include <vector>

namespace gridly {

class Worksheet;
struct MarkRange;

/// The help screen's lines from row 1 down: the notice with the logo characters between
/// What the help screen says beside the keys of the default mode.
struct HelpMode {
  bool fitsWindow = false;  ///< the screen fits its window: the line of Alt-E says it does nothing
  bool showAll = false;     ///< everything the file holds is shown: its keys are named too
};

/// The help screen's lines from row 1 down: the notice with the logo characters between
/// its halves, the keys as `mode` has them, the two mouse lines when a mouse was found, the
/// block line.
std::vector<std::string> helpLines(std::string_view logoText, bool mouseFound,
                                   const MarkRange& marks, const Worksheet& sheet,
                                   HelpMode mode = {});

}  // namespace gridly
