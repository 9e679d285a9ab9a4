#pragma once
// The search run: instead of viewing the files of the list, name every cell of them that
// holds a text, one line each on standard output (NAME:ADDRESS:TEXT), for the shell and its
// pipes, as grep names matching lines. Each file is read as /ALL reads it: the whole sheet,
// formulas and all. Nothing is drawn and no key is read; every message goes to standard
// error.

namespace gridly {

struct Program;

/// Builds the FileList and lists the cells of its files that hold program.options.findText
/// (cell_search.h says which do), in the order of the list, each file's row by row. Exit
/// code 0 when a cell was found, 1 when none was, 2 when the list came out empty (it has
/// said why), 3 when a file is not a worksheet or cannot be read (its message on standard
/// error, the other files still searched), 4 when standard output could not be written
/// (the run stops there).
void runFind(Program& program);

/// Exit code of a search that found nothing.
constexpr int kExitNothingMatched = 1;

}  // namespace gridly
