#pragma once
// The jump to the command interpreter (Alt-G, Alt-J) and back to the sheet.

namespace gridly {

struct Program;

/// Says how to come back, runs the user's command interpreter at its prompt until it ends
/// and redraws the sheet. The view, the marks and the screen height stay as they were.
void jumpToShell(Program& program);

}  // namespace gridly
