#pragma once
// Where an export's sheets go besides standard output: one file (--output), a file for each
// file of the list in a folder (--output-dir), and the workbook of --xlsx, which is made as a
// file even for standard output. Every output is staged and takes its name only once it is
// whole (platform/staged_file.h): a failed or interrupted export leaves no partial file. An
// existing output stays unless --force is given, and not even --force lets an export
// replace one of its own source files or an output it has written itself. An output that is
// a device or a named pipe (/dev/null, a pipe a script reads) is written into instead, and
// never replaced (platform/stream_target.h).

#include <string>

namespace gridly {

struct FileEntry;
struct Program;
class TextStreams;
class WritableFile;

/// Loads file `file` (1-based) of the list for an export, without a word on any stream but
/// the reader's message about the file, if it had one: on standard error, or into `message`
/// when given. What the default mode left out of it is noted (program.hiddenData). False
/// when there is no sheet to write.
bool loadQuietly(Program& program, TextStreams& streams, const FileEntry& entry, int file,
                 std::string* message = nullptr);

/// Writes the loaded sheet as text or CSV (program.options.exportFormat) to `out`, which is
/// a terminal when `outIsTerminal`. False when `out` failed.
bool writeSheetAs(Program& program, TextStreams& streams, WritableFile& out, bool outIsTerminal);

/// What the text and CSV exports of several files do with each: load it and write it to
/// `out`, text after a "==> name <==" line when `headed`. False as soon as `out` fails;
/// `allWritten` is false when a file could not be loaded.
bool writeEachSheet(Program& program, TextStreams& streams, WritableFile& out, bool outIsTerminal,
                    bool& allWritten);

/// The export of the whole list into the one file program.options.outputFile.
void exportToFile(Program& program);

/// The export of each file of the list into program.options.outputDir, a line on standard
/// error for each (written, or why not).
void exportIntoFolder(Program& program);

/// The workbook of the one file of the list, copied to standard output (not a terminal).
void exportXlsxToOutput(Program& program);

}  // namespace gridly
