#pragma once
// The screen that fits its window (/FIT): the screen takes the terminal window's size, at
// least the PC's 80 x 25, and follows it when the window is resized. A pure core: the size
// a window gives the screen, and how the view adopts a new size so that the user keeps
// the place they were looking at.

#include "viewer/screen_layout.h"

namespace gridly {

class Worksheet;
struct ViewState;

/// The screen for a window of `rows` x `columns`: that size, but at least 80 x 25 (a
/// smaller window shows the top-left part, as without /FIT) and at most the largest screen
/// there is (TextScreen::kMaxLines x kMaxColumns).
ScreenSize fittedScreenSize(int rows, int columns);

/// Gives `view` a screen of `size`. The top-left cell stays where it can: the view scrolls
/// only as far as it must to keep the cursor's cell on the screen, down for its row and
/// right for its column (a column cut off at the right edge counts as off the screen,
/// unless it is the first one). The cursor stays on its cell.
void adoptScreenSize(ViewState& view, const Worksheet& sheet, ScreenSize size);

}  // namespace gridly
