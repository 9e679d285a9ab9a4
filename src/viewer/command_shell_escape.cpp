#include "viewer/command_shell_escape.h"

#include "platform/command_shell.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"
#include "startup/program.h"
#include "viewer/screen_drawing.h"
#include "viewer/screen_layout.h"

namespace gridly {

void jumpToShell(Program& program) {
  program.screen.setCursor(layout::promptRow(program.view), 1);
  program.screen.writeText("Type EXIT to return to GRIDLY", true);
  // The screen reaches the terminal only when the program waits for input; the user must
  // see the line before the shell takes the terminal.
  program.keyboard.present();
  program.shell.run();
  drawScreen(program);
}

}  // namespace gridly
