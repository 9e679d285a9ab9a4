#include "startup/program.h"
#include "viewer/copy_dialog.h"
#include "viewer/screen_drawing.h"
#include "viewer/viewer_commands.h"

namespace gridly {

// The dialog leaves its questions on the InfoLine row; the redraw brings the sheet back.

void copyCells(Program& program) {
  copyOrPrint(program, "COPY");
  drawScreen(program);
}

void printCells(Program& program) {
  copyOrPrint(program, "PRINT");
  drawScreen(program);
}

}  // namespace gridly
