#pragma once
// drawScreen: redraws the whole viewer screen: TopLine, column letters, row numbers, the
// visible cells, the InfoLine, the marked block, and the cursor cell with the StatusLine.

namespace gridly {

struct Program;

/// Also lays out the screen for the commands that follow: columnStart, rightCol and
/// bottomRow of the ViewState.
void drawScreen(Program& program);

}  // namespace gridly
