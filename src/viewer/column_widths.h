#pragma once
// The width commands: a column narrowed or widened by one, and every column back to the
// width its file gave it. A width change formats the column's cells again, so that their
// texts fit; the screen is redrawn whole.

#include "viewer/redraw.h"

namespace gridly {

class Worksheet;
struct ScreenLayout;
struct ViewState;

/// Ctrl-Left. A column narrowed to nothing is hidden: the cursor moves on to one that
/// shows, scrolling by the places of `shown`, the screen before the change.
Redraw narrowColumn(Worksheet& sheet, ViewState& view, const ScreenLayout& shown);
/// Ctrl-Right. The view does not scroll: a column widened past the right edge is cut.
Redraw widenColumn(Worksheet& sheet, const ViewState& view);
/// Alt-O: only the columns whose width differs are formatted again.
Redraw restoreColumnWidths(Worksheet& sheet);

}  // namespace gridly
