#pragma once
// The viewer's commands besides cursor movement: marks, goto, column widths, the screen
// height and the page eject. The copy and print keys go to copyOrPrint.

#include "platform/key_code.h"

namespace gridly {

struct Program;

void markRow(Program& program);     ///< Alt-L
void markColumn(Program& program);  ///< Alt-C
void markBlock(Program& program);   ///< Alt-B
void unmarkAll(Program& program);   ///< Alt-U
/// "#", "G", "g" (go to row), "+" and "-" (rows down or up): asks for the number.
void goToRow(Program& program, KeyCode key);
void narrowColumn(Program& program);       ///< Ctrl-Left
void widenColumn(Program& program);        ///< Ctrl-Right
void restoreColumnWidths(Program& program);  ///< Alt-O
void switchScreenHeight(Program& program);   ///< Alt-E
void ejectPage(Program& program);            ///< Ctrl-F, Ctrl-P

}  // namespace gridly
