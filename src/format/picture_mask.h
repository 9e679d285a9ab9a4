#pragma once
// A picture mask taken apart: the literal text before the numeric field, the field's
// integer positions ('#' and ','), its point and decimal positions, and the literal text
// after it. "##,###.##" has 6 integer positions with grouping, a point and 2 decimals.

#include <string_view>

namespace gridly {

struct PictureMask {
  std::string_view before;   ///< literals copied in front of the field
  int integerPositions = 0;  ///< '#' and ',' before the point
  bool grouping = false;     ///< a ',' anywhere among the integer positions
  bool point = false;        ///< the field has a decimal point
  int decimalPositions = 0;  ///< '#' after the point
  std::string_view after;    ///< literals copied behind the field

  /// Integer positions, point and decimals: the width of the field when the number fits.
  int fieldPositions() const { return integerPositions + (point ? 1 : 0) + decimalPositions; }
};

/// Splits a mask. The field starts at the first '#', ',' or '.'; everything before it and
/// everything after its last position are literals. A mask without a field is all
/// literal (no positions). The views point into `mask`.
PictureMask parsePictureMask(std::string_view mask);

}  // namespace gridly
