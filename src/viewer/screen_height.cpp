#include "platform/mouse_driver.h"
#include "platform/text_screen.h"
#include "startup/program.h"
#include "viewer/screen_drawing.h"
#include "viewer/viewer_commands.h"

namespace gridly {

namespace {
constexpr int kShortScreenRows = 21;  // 25 lines
constexpr int kEgaScreenRows = 39;    // 43 lines
constexpr int kVgaScreenRows = 46;    // 50 lines
constexpr int kFrameLines = 4;        // TopLine, StatusLine, column letters, InfoLine
}  // namespace

void switchScreenHeight(Program& program) {
  ViewState& view = program.view;
  TextScreen& screen = program.screen;
  MouseDriver& mouse = program.mouse;
  const bool mouseFound = program.mouseButtons != 0;

  if (view.screenRows > kShortScreenRows) {
    view.screenRows = kShortScreenRows;
    // A cursor below the shorter screen would be neither shown nor reachable by the next
    // moves, which expect it on the screen: the view scrolls so that it is on the last row.
    if (view.cursorRow > view.topRow + view.screenRows - 1) {
      view.topRow = static_cast<int16_t>(view.cursorRow - view.screenRows + 1);
    }
    if (mouseFound) {
      program.mouseActive = true;
      view.topLineInUse = TopLineChoice::KeyBar;
    }
  } else {
    view.screenRows = screen.hasVga()   ? kVgaScreenRows
                      : screen.hasEga() ? kEgaScreenRows
                                        : kShortScreenRows;
    if (mouseFound) {
      // Changing the text mode takes the pointer off the screen; it stays off while the
      // tall screen is shown and comes back where it was.
      if (program.mouseActive) mouse.hideMouse();
      program.mouseActive = false;
      mouse.readMousePosition(view.savedMouseRow, view.savedMouseCol);
      view.topLineInUse = TopLineChoice::Hint;
    }
    // The logo's glyphs belong to the 25-line font; they are not shown again.
    program.logoText.clear();
  }

  const int lines = view.screenRows + kFrameLines;
  screen.setTextLines(lines);
  if (mouseFound) mouse.setScreenLines(lines);
  if (program.mouseActive) {
    mouse.moveMouse(view.savedMouseRow, view.savedMouseCol);
    mouse.showMouse();
  }
  drawScreen(program);
}

}  // namespace gridly
