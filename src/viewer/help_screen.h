#pragma once
// The help screen (F1): the keys, the mouse actions when there is a mouse, and the marked
// block, until the user presses a key or clicks.

namespace gridly {

struct Program;

/// Clears the screen in the console colours in force and writes the help text, leaving
/// "Press a key to return to document" on the InfoLine row. Draws nothing else.
void writeHelpScreen(Program& program);

/// The F1 command: writes the help screen, waits for a key or a click (which is not
/// carried out) and redraws the sheet.
void showHelpScreen(Program& program);

}  // namespace gridly
