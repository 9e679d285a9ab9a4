#pragma once
// The viewer's commands besides cursor movement: marks, goto, column widths, the screen
// height, the page eject, and the copy and print keys (the dialog, then a redraw).

#include "platform/key_code.h"

namespace gridly {

struct Program;

void markRow(Program& program);     ///< Alt-L
void markColumn(Program& program);  ///< Alt-C
void markBlock(Program& program);   ///< Alt-B
void unmarkAll(Program& program);   ///< Alt-U
/// "#", "G", "g" (go to row), "+" and "-" (rows down or up): asks for the number.
void goToRow(Program& program, KeyCode key);
void narrowColumn(Program& program);         ///< Ctrl-Left
void widenColumn(Program& program);          ///< Ctrl-Right
void restoreColumnWidths(Program& program);  ///< Alt-O
void switchScreenHeight(Program& program);   ///< Alt-E
void ejectPage(Program& program);            ///< Ctrl-F, Ctrl-P
/// Alt-D: the copy dialog, then the whole screen drawn again.
void copyCells(Program& program);
/// Alt-P: the print dialog, then the whole screen drawn again.
void printCells(Program& program);

}  // namespace gridly
