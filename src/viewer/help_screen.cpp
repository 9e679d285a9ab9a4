#include "viewer/help_screen.h"

#include "startup/program.h"
#include "viewer/line_editor.h"
#include "viewer/screen_drawing.h"

namespace gridly {

void showHelpScreen(Program& program) {
  writeHelpScreen(program);
  // 0: the wait's longest limit, 100 minutes. Whatever ends it only closes the screen.
  waitForKey(program, 0);
  drawScreen(program);
}

}  // namespace gridly
