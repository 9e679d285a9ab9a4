#pragma once
// The export run: instead of viewing the files of the list, write each one out, as plain
// text (the lines of its copy), as CSV (its cells' values) or as an XLSX workbook, for
// scripts and other programs: to standard output, to one file (--output) or to a file each
// in a folder (--output-dir, see export_outputs.h). Nothing is drawn and no key is read;
// the loading lines are not printed, and every message goes to standard error.

#include <string>

#include "startup/output_failure.h"
#include "startup/settings.h"

namespace gridly {

struct Program;

/// Builds the FileList and writes its files in the format of program.options.exportFormat
/// where the options say. Several files as text are written one after the other, each
/// after a line "==> name <==" and followed by a blank line; CSV and XLSX take one file
/// only (exit code 1 otherwise) unless each file gets its own output, and read the whole
/// of it. A workbook is never written to a terminal (exit code 1). A file that is not a
/// worksheet or cannot be read gets its message on standard error and exit code 3, after the
/// other files are written; standard output that cannot be written stops the run with exit
/// code 4. An empty list has said why, as for the viewer, and ends the export with exit code
/// 2 however it came out empty (no file specification, or a list file).
void runExport(Program& program);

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
/// list's own), `named` what the user named ("@LIST", the file specification, "the
/// current folder"); `eachItsOwn`: every file gets an output of its own (--output-dir). An empty
/// list ends the export with a code that says nothing was exported, however it came out
/// empty: kExitNothingFound unless the list chose one.
ExportPlan planExport(ExportFormat format, int fileCount, int exitCode, const std::string& named,
                      bool eachItsOwn = false);

/// What the user named for the list, as the messages of an export give it.
std::string namedFiles(const StartupOptions& options);

/// The line before each sheet of an export of several files.
std::string exportHeading(const std::string& path);

}  // namespace gridly
