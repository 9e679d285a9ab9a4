#include "viewer/overlay.h"

#include "platform/text_screen.h"
#include "viewer/color_scheme.h"

namespace gridly {

namespace {

// The shells of a Linux terminal take their exit command in lower case only.
constexpr const char* kShellNotice = "Type exit to return to GRIDLY";
constexpr const char* kHelpClosing = "Press a key to return to document";

struct OverlayWriter {
  const ColorScheme& colors;
  int promptRow;
  TextScreen& screen;

  void operator()(std::monostate) const {}

  void operator()(const PromptLine& line) const {
    screen.setColors(colors.framePair);
    screen.setCursor(promptRow, 1);
    if (line.question) {
      screen.clearToLineEnd();
      screen.writeText(line.text, false);
    } else {
      screen.writeField(line.text);
    }
    if (line.field) renderField(*line.field, screen);
    // Typing goes on in the field's colours; otherwise the console is given back in the cell
    // colours, as every question and message of the viewer leaves it.
    if (!line.field || !line.field->editing) screen.setColors(colors.cellPair);
  }

  // Written in the console colours the sheet left: the help screen follows whatever the
  // last prompt set, as the console on the PC does.
  void operator()(const HelpPage& page) const {
    screen.clearScreen();
    for (const std::string& text : page.lines) screen.writeText(text, true);
    screen.setCursor(promptRow, 1);
    screen.writeText(kHelpClosing, false);
  }

  // The line end on the last row scrolls the screen up by one row: the shell's prompt then
  // starts on a blank row below the line. The row is blanked first, so that nothing of the
  // InfoLine stands after the line.
  void operator()(ShellNotice) const {
    screen.setCursor(promptRow, 1);
    screen.clearToLineEnd();
    screen.writeText(kShellNotice, true);
  }

  void operator()(Leaving) const {
    screen.setCursor(promptRow, 1);
    screen.clearToLineEnd();
    // The line end that ends the program takes the cursor down onto the blanked row,
    // where the shell's prompt then follows the sheet.
    screen.setCursor(promptRow - 1, 1);
  }
};

}  // namespace

void renderOverlay(const Overlay& overlay, const ColorScheme& colors, int promptRow,
                   TextScreen& screen) {
  std::visit(OverlayWriter{colors, promptRow, screen}, overlay);
}

}  // namespace gridly
