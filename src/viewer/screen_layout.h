#pragma once
// Where the parts of the viewer screen lie, and the column arithmetic that the drawing,
// the status line and the cursor commands share.

#include "viewer/view_state.h"

namespace gridly {

class Worksheet;

namespace layout {
constexpr int kTopLineRow = 1;
constexpr int kStatusRow = 2;
constexpr int kHeaderRow = 3;
constexpr int kFirstSheetRow = 4;  ///< screen row of topRow
constexpr int kGutterWidth = 4;    ///< row numbers in screen columns 1-4
constexpr int kFirstSheetCol = 5;  ///< screen column where leftCol begins
constexpr int kLastCol = 80;

/// The row below the sheet's rows: the InfoLine, and where every question and message of
/// the viewer is written (row 25, 43 or 50, as the screen is high).
constexpr int promptRow(const ViewState& view) {
  return kFirstSheetRow + view.screenRows;
}
}  // namespace layout

/// The width a column takes on the screen: its width, or 0 for a negative one.
int screenWidth(const Worksheet& sheet, int col);

/// The screen width of the columns from `firstCol` to `lastCol`; 0 when lastCol < firstCol.
int screenWidthOf(const Worksheet& sheet, int firstCol, int lastCol);

}  // namespace gridly
