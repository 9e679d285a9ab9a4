#include "viewer/window_fit.h"

#include <algorithm>

#include "platform/text_screen.h"
#include "sheet/worksheet.h"
#include "viewer/cursor_movement.h"
#include "viewer/view_state.h"

namespace gridly {

namespace {

// The cursor's column is wholly on the screen of `size`, or it is the first column shown
// (one too wide for any screen is shown cut from its start).
bool cursorColumnShown(const ViewState& view, const Worksheet& sheet, ScreenSize size) {
  if (view.cursorCol == view.leftCol) return true;
  const ScreenLayout shown = layOut(sheet, view, size);
  const PlacedColumn* placed = shown.placed(view.cursorCol);
  return placed != nullptr && !placed->cut;
}

}  // namespace

ScreenSize fittedScreenSize(int rows, int columns) {
  return {std::clamp(columns, TextScreen::kColumns, TextScreen::kMaxColumns),
          std::clamp(rows, TextScreen::kMinLines, TextScreen::kMaxLines)};
}

void adoptScreenSize(ViewState& view, const Worksheet& sheet, ScreenSize size) {
  view.screenColumns = size.columns;
  view.screenRows = size.lines - layout::kFrameLines;
  scrollToCursorRow(view, sheet, size);
  keepTitleCursorShown(view, sheet, size);
  while (!cursorColumnShown(view, sheet, size)) ++view.leftCol;
}

}  // namespace gridly
