#pragma once
// The commands that move the cell cursor and scroll the view. Each ends with the cheaper
// redraw that is enough: showCursorCell when the view stays, drawScreen when it scrolls.

namespace gridly {

struct Program;

void cursorUp(Program& program);
void cursorDown(Program& program);
void pageUp(Program& program);
void pageDown(Program& program);
void cursorHome(Program& program);
void cursorEnd(Program& program);
void nextScreenOfColumns(Program& program);      ///< Tab
void previousScreenOfColumns(Program& program);  ///< Shift-Tab

/// One column left (-1), right (1) or stay (0, after a width change), passing over
/// columns of width 0 and scrolling so that the cursor column fits on the screen.
void moveToColumn(Program& program, int delta);

}  // namespace gridly
