#include "viewer/screen_height.h"

#include "platform/mouse_driver.h"
#include "platform/text_screen.h"
#include "viewer/cursor_movement.h"
#include "viewer/screen_layout.h"
#include "viewer/view_state.h"

namespace gridly {

namespace {
constexpr int kShortScreenRows = 21;  // 25 lines
constexpr int kEgaScreenRows = 39;    // 43 lines
constexpr int kVgaScreenRows = 46;    // 50 lines
}  // namespace

int nextScreenRows(int screenRows, bool fiftyLines, bool fortyThreeLines) {
  if (screenRows > kShortScreenRows) return kShortScreenRows;
  return fiftyLines ? kVgaScreenRows : fortyThreeLines ? kEgaScreenRows : kShortScreenRows;
}

Redraw switchScreenHeight(const ScreenHeightParts& parts) {
  ViewState& view = parts.view;
  MouseDriver& mouse = parts.mouse;
  const bool toShort = view.screenRows > kShortScreenRows;
  view.screenRows = nextScreenRows(view.screenRows, parts.screen.hasVga(), parts.screen.hasEga());

  if (toShort) {
    // A cursor below the shorter screen would be neither shown nor reachable by the next
    // moves, which expect it on the screen: the view scrolls so that it is on the last row.
    scrollToCursorRow(view, parts.sheet, screenSizeFor(view));
    if (parts.mouseFound) {
      parts.mouseActive = true;
      view.topLineInUse = TopLineChoice::KeyBar;
    }
  } else {
    if (parts.mouseFound) {
      // Changing the text mode takes the pointer off the screen; it stays off while the
      // tall screen is shown and comes back where it was.
      if (parts.mouseActive) mouse.hideMouse();
      parts.mouseActive = false;
      mouse.readMousePosition(view.savedMouseRow, view.savedMouseCol);
      view.topLineInUse = TopLineChoice::Hint;
    }
    // The logo's glyphs belong to the 25-line font; they are not shown again.
    parts.logoText.clear();
  }

  // The text mode changes with the next render, which gives the screen its new height; the
  // driver's limits follow the mode now.
  if (parts.mouseFound) mouse.setScreenLines(screenSizeFor(view).lines);
  if (parts.mouseActive) {
    mouse.moveMouse(view.savedMouseRow, view.savedMouseCol);
    mouse.showMouse();
  }
  return Redraw::Screen;
}

}  // namespace gridly
