#pragma once
// The per-file cycle: the program's outer loop over the FileList. For each file it loads,
// narrows, formats and shows the sheet, and moves on as the viewer asks.

namespace gridly {

struct Program;

/// Builds the FileList and shows its files until the viewer asks to quit. A file that turns
/// out not to be a worksheet ends the program; showing everything, it is passed over for
/// the next file the way the user was going (and the program ends only when no file of the
/// list is a worksheet).
void runFileCycle(Program& program);

}  // namespace gridly
