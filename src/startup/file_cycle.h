#pragma once
// The per-file cycle: the program's outer loop over the FileList. For each file it loads,
// narrows, formats and shows the sheet, and moves on as the viewer asks.

#include "files/file_list.h"

namespace gridly {

struct Program;
struct StartupOptions;

/// The file argument of the command line, as the file list takes it.
FileQuery fileQueryOf(const StartupOptions& options);

/// Builds the FileList of the command line's file argument into program.fileList and
/// prints the lines building it gave (why it came out empty; that it is full); an exit
/// code it chose becomes the program's. Returns the number of files.
int listNamedFiles(Program& program);

/// Builds the FileList and shows its files until the viewer asks to quit. A file that turns
/// out not to be a worksheet ends the program; showing everything, it is passed over for
/// the next file the way the user was going (and the program ends only when no file of the
/// list is a worksheet).
void runFileCycle(Program& program);

}  // namespace gridly
