#pragma once
// The picture masks of the number formats, cut to a column's width: the fixed form (fifteen
// '#', then the point and the decimal places), the comma form (fifteen positions grouped in
// threes) and the general one. A mask is the last w characters of its template, so a narrow
// column loses the integer positions first and, once they are gone, the point and the
// decimals it cannot hold: 15 places at width 9 leave nine '#' of decimals, which show the
// number rounded to a whole one.

#include <string>
#include <string_view>

namespace gridly {

/// The last w characters of a text: all of it when it is not longer, nothing when w <= 0.
std::string lastChars(std::string_view text, int w);

/// The fixed mask of `digits` decimal places (0-15) at width w: [######.##] for 2 at 9.
std::string fixedMask(int digits, int w);

/// The comma mask: [##,###.##] for 2 at 9; a comma the cut leaves at the front becomes a
/// blank ([ ###.##] at 7).
std::string commaMask(int digits, int w);

/// The general mask: whole numbers for an integer cell, one decimal place for a number cell.
std::string generalMask(bool integerCell, int w);

}  // namespace gridly
