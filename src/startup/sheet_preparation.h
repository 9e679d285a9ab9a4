#pragma once
// Preparing one file of the list for the viewer: loading it, narrowing the sheet to the
// cells that are really there, building the InfoLine and formatting every cell.

namespace gridly {

struct FileEntry;
struct LoadResult;
struct Program;

/// Loads the file into program.sheet and readies it for drawing; the loading lines appear
/// on the screen. False when the file is not a worksheet at all, which ends the program.
/// A file that cannot be read is shown as one empty cell with the reason on the InfoLine.
/// `loaded`, when given, receives what the reader said about the file.
bool prepareSheet(Program& program, const FileEntry& entry, LoadResult* loaded = nullptr);

}  // namespace gridly
