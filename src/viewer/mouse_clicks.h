#pragma once
// What a left click does in the viewer: on the TopLine it stands for the key of the field
// under the pointer; on a sheet row it puts the cursor on the clicked cell.

#include "platform/key_code.h"
#include "viewer/redraw.h"

namespace gridly {

class Worksheet;
struct ScreenLayout;
struct ViewState;

/// The key that TopLine column `col` stands for, or 0 between and beside the fields. The
/// columns are those of the key bar and act whichever TopLine is shown.
KeyCode topLineKey(int col);

/// Whether screen row `row` shows a sheet row (or the room for one below the sheet's end).
bool isSheetRow(const ScreenLayout& shown, int row);

/// Puts the cursor on the cell under sheet row y, screen column x of the screen `shown`:
/// a click below the sheet's last row takes its last row, one right of the last column
/// its last column, one on the row numbers the column left of the screen (scrolling one
/// column left).
Redraw goToClickedCell(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown, int y,
                       int x);

}  // namespace gridly
