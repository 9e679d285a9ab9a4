#pragma once
// What a left click does in the viewer: on the TopLine it stands for the key of the field
// under the pointer; on a sheet row it puts the cursor on the clicked cell.

#include "platform/key_code.h"

namespace gridly {

struct Program;

/// The key that TopLine column `col` stands for, or 0 between and beside the fields. The
/// columns are those of the key bar and act whichever TopLine is shown.
KeyCode topLineKey(int col);

/// Carries out a left click at screen (row, col): returns the key a TopLine field stands
/// for; on a sheet row moves the cursor there (see goToClickedCell) and returns 0; on any
/// other row returns 0.
KeyCode leftClick(Program& program, int row, int col);

/// Puts the cursor on the cell under sheet row y, screen column x: a click below the
/// sheet's last row takes its last row, one right of the last column its last column, one
/// on the row numbers the column left of the screen (scrolling one column left).
void goToClickedCell(Program& program, int y, int x);

}  // namespace gridly
