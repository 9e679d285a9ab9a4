#pragma once
// The export run: instead of viewing the files of the list, write each one to standard
// output, as plain text (the lines of its copy) or as CSV (its cells' values), for scripts
// and other programs. Nothing is drawn and no key is read; the loading lines are not
// printed, and every message goes to standard error.

#include <string>

#include "startup/output_failure.h"
#include "startup/settings.h"

namespace gridly {

struct FileEntry;
struct Program;
class TextStreams;

/// Builds the FileList and writes its files to program.streams in the format of
/// program.options.exportFormat. Several files as text are written one after the other,
/// each after a line "==> name <==" and followed by a blank line; CSV takes one file only
/// (exit code 1 otherwise) and reads the whole of it. A file that is not a worksheet or
/// cannot be read gets its message on standard error and exit code 3, after the other
/// files are written; standard output that cannot be written stops the run with exit
/// code 4. An empty list has said why, as for the viewer, and ends the export with exit
/// code 2 however it came out empty (no file specification, or a list file).
void runExport(Program& program);

/// Loads file `file` of the list (1-based) for a run that writes to `streams`
/// (program.streams), without a word on any stream; false, after saying why on standard
/// error, when there is no sheet to write.
bool loadQuietly(Program& program, TextStreams& streams, const FileEntry& entry, int file);

/// Exit codes of an export.
constexpr int kExitNothingFound = 2;
constexpr int kExitFileNotExported = 3;

/// What an export does with the list it got, before it writes anything.
struct ExportPlan {
  /// The files are written; otherwise the export ends with `exitCode` (and `error`).
  bool proceed = false;
  /// Each file's sheet follows a heading line (there are several).
  bool headed = false;
  /// The line for standard error that says why the export stops; empty for none.
  std::string error;
  int exitCode = 0;
};

/// The plan for `fileCount` files in `format`; `exitCode` is the run's so far (the file
/// list's own), `named` what the user named ("@LIST", the specification, "the current
/// folder"). An empty list ends the export with a code that says nothing was exported,
/// however it came out empty: kExitNothingFound unless the list chose one.
ExportPlan planExport(ExportFormat format, int fileCount, int exitCode, const std::string& named);

/// What the user named for the list, as the messages of an export give it.
std::string namedFiles(const StartupOptions& options);

/// The line before each sheet of an export of several files.
std::string exportHeading(const std::string& path);

}  // namespace gridly
