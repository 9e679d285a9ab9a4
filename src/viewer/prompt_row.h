#pragma once
// Messages on the prompt row (layout::promptRow): what a command has to tell the user once
// it has done its work, or why it could not. They stay until the next full redraw.

#include <string_view>

namespace gridly {

struct Program;

/// Writes `message` from the row's first column, padded with blanks to the whole row, in
/// the frame colours; the console colours are the cell colours afterwards.
void showOnPromptRow(Program& program, std::string_view message);

/// A failure: sounds the bell, then shows `message` as showOnPromptRow() does.
void reportOnPromptRow(Program& program, std::string_view message);

}  // namespace gridly
