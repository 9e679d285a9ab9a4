#pragma once
// The commands that move the cell cursor and scroll the view. Each works on the view as
// the screen shows it (`shown`, the layout of the screen the user is looking at: the title
// rows and columns it keeps, then the part that scrolls) and says whether the view stayed
// or scrolled.

#include "viewer/redraw.h"

namespace gridly {

class Worksheet;
struct ScreenLayout;
struct ScreenSize;
struct ViewState;

Redraw cursorUp(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown);
Redraw cursorDown(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown);
/// PgUp and PgDn: by the screen's sheet rows.
Redraw pageUp(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown);
Redraw pageDown(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown);
/// The top left and the bottom right cell of the screen.
Redraw cursorHome(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown);
Redraw cursorEnd(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown);
/// Tab
Redraw nextScreenOfColumns(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown);
/// Shift-Tab
Redraw previousScreenOfColumns(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown);

/// The cursor to the cell (row, col), as the row goto takes it to a row: a place outside
/// the bounds at the nearest cell inside them, a column narrowed to nothing at the next
/// one with a width (to the left at the sheet's end). A row the screen shows keeps the
/// view, another becomes the top row; a column the screen shows whole keeps it, another
/// becomes the first column shown.
Redraw goToCell(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown, int row,
                int col);

/// One column left (-1), right (1) or stay (0, after a width change), passing over
/// columns of width 0 and scrolling so that the cursor column fits on the screen. The
/// positions it scrolls by are those of `shown`, the screen as it was drawn before the
/// command (before the width change, for 0).
Redraw moveToColumn(ViewState& view, const Worksheet& sheet, const ScreenLayout& shown, int delta);

/// Scrolls the rows of the view of a screen of `size` so that the cursor's row is on it: up
/// to the row, or down until it is the last row on the screen.
void scrollToCursorRow(ViewState& view, const Worksheet& sheet, ScreenSize size);

/// A cursor left of the part that scrolls stands in a title column. Title columns stay
/// only while they leave room for the rest; where a screen of `size` no longer keeps them
/// (a narrower screen, a title column made wider), the view goes back to the cursor's
/// column, which would otherwise be off the screen.
void keepTitleCursorShown(ViewState& view, const Worksheet& sheet, ScreenSize size);

/// Scrolls the view of a screen of `size` so that the cursor is on it: to its row, and to
/// its column as moveToColumn(0) does (off a column of width 0, onto the next that shows).
void bringCursorIntoView(ViewState& view, const Worksheet& sheet, ScreenSize size);

}  // namespace gridly
