#pragma once
// What a command leaves on the prompt row (the InfoLine's row) for the commands after it:
// a message, or the text cursor a goto left there. Both last until a command redraws the
// whole screen; a command that moves only the cursor keeps them. A notice the sheet came
// with lasts until the first key instead.

#include <optional>
#include <string>

namespace gridly {

struct ColorScheme;
class TextScreen;

struct PromptRowState {
  /// Over the InfoLine, in the frame colours: what a command had to tell (a page eject
  /// that failed). Empty: none.
  std::optional<std::string> message;
  /// A goto that needed no scroll leaves the terminal's cursor on its answer's last edit
  /// cell and the console in the frame colours, in which the help screen and the shell's
  /// line are then written. 0: none.
  int keptCursorCol = 0;
  /// The message goes with the next key or click, whatever the key does: a notice about
  /// the sheet itself, which covers the InfoLine only until the user acts.
  bool messageUntilKey = false;
};

/// Writes `state` over the screen of the sheet, whose prompt row is `promptRow`, and leaves
/// the text cursor and the console colours as the state says (else at 1,1 in the cell
/// colours, as the sheet's screen left them).
void renderPromptRowState(const PromptRowState& state, const ColorScheme& colors, int promptRow,
                          TextScreen& screen);

}  // namespace gridly
