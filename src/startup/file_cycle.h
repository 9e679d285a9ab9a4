#pragma once
// The per-file cycle: the program's outer loop over the FileList. For each file it loads,
// narrows, formats and shows the sheet, and moves on as the viewer asks.

namespace gridly {

struct Program;

/// Builds the FileList and shows its files until the viewer asks to quit (or a file turns
/// out not to be a worksheet, which ends the program).
void runFileCycle(Program& program);

}  // namespace gridly
