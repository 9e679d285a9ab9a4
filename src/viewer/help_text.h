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
/// its halves, the keys, the two mouse lines when a mouse was found, the block line. When
/// the screen fits its window (`fitsWindow`), the line of Alt-E says that it does nothing.
std::vector<std::string> helpLines(std::string_view logoText, bool mouseFound,
                                   const MarkRange& marks, const Worksheet& sheet,
                                   bool fitsWindow = false);

}  // namespace gridly
