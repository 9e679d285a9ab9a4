#include "viewer/prompt_row.h"

#include "platform/text_screen.h"
#include "startup/program.h"
#include "viewer/screen_layout.h"

namespace gridly {

void showOnPromptRow(Program& program, std::string_view message) {
  TextScreen& screen = program.screen;
  screen.setColors(program.colors.framePair);
  screen.setCursor(layout::promptRow(program.view), 1);
  screen.writeField(message);
  screen.setColors(program.colors.cellPair);
}

void reportOnPromptRow(Program& program, std::string_view message) {
  program.screen.beep();
  showOnPromptRow(program, message);
}

}  // namespace gridly
