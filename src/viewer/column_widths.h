#pragma once
// The width commands: a column narrowed or widened by one, and every column back to the
// width its file gave it. A width change formats the column's cells again, so that their
// texts fit; the screen is redrawn whole.

#include "viewer/redraw.h"
#include "viewer/screen_layout.h"

namespace gridly {

class Worksheet;
struct ScreenLayout;
struct ViewState;

/// Ctrl-Left. A column narrowed to nothing is hidden: the cursor moves on to one that
/// shows, scrolling by the places of `shown`, the screen before the change.
Redraw narrowColumn(Worksheet& sheet, ViewState& view, const ScreenLayout& shown);
/// Ctrl-Right. The view does not scroll: a column widened past the right edge is cut;
/// only a cursor in a title column that the screen of `size` no longer keeps as one is
/// scrolled back to.
Redraw widenColumn(Worksheet& sheet, ViewState& view, ScreenSize size);
/// Alt-O: only the columns whose width differs are formatted again; a cursor in a title
/// column the wider titles no longer leave on the screen of `size` is scrolled back to.
Redraw restoreColumnWidths(Worksheet& sheet, ViewState& view, ScreenSize size);

}  // namespace gridly
