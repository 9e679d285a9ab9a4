#include "viewer/prompt_row.h"

#include "platform/text_screen.h"
#include "viewer/color_scheme.h"

namespace gridly {

void renderPromptRowState(const PromptRowState& state, const ColorScheme& colors, int promptRow,
                          TextScreen& screen) {
  if (state.message) {
    screen.setColors(colors.framePair);
    screen.setCursor(promptRow, 1);
    screen.writeField(*state.message);
    screen.setColors(colors.cellPair);
  } else if (state.keptCursorCol > 0) {
    screen.setColors(colors.framePair);
    screen.setCursor(promptRow, state.keptCursorCol);
  }
}

}  // namespace gridly
