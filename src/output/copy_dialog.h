#pragma once
// The copy and print dialog on the bottom screen row: which cells (whole sheet, marked
// block, screen), for a copy the file and whether to append, then the range writer.

#include <string_view>

namespace gridly {

struct Program;

/// `kind` is "COPY" or "PRINT".
void copyOrPrint(Program& program, std::string_view kind);

}  // namespace gridly
