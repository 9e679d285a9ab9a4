#pragma once
// The copy and print dialog on the bottom screen row: which cells (whole sheet, marked
// block, screen), for a copy the file and whether to append, then the range writer.

#include <string_view>

namespace gridly {

struct Program;

/// `kind` is "COPY" or "PRINT". When the destination cannot be opened or written, the
/// reason stays on the prompt row until a key or a click, or for 5 seconds.
void copyOrPrint(Program& program, std::string_view kind);

}  // namespace gridly
