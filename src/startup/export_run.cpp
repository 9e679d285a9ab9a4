#include "startup/export_run.h"

#include <string>

#include "files/file_list.h"
#include "platform/text_streams.h"
#include "startup/export_outputs.h"
#include "startup/output_failure.h"
#include "startup/program.h"

namespace gridly {

namespace {

// What the user named: the list file, the file specification as read, or nothing.
std::string namedFiles(const StartupOptions& options) {
  if (!options.listFile.empty()) return "@" + options.listFile;
  return options.fileSpecGiven ? options.fileSpec : "the current folder";
}

}  // namespace

void runExport(Program& program) {
  if (program.streams == nullptr) {
    // Only a program built without the host's streams (a test) gets here.
    program.screen.writeText("gridly: there is no standard output to write to", true);
    setExitCode(program, 1);
    return;
  }
  TextStreams& streams = *program.streams;
  StartupOptions& options = program.options;
  const ExportFormat format = options.exportFormat;
  // CSV and workbooks are for other programs, which want every cell there is.
  if (format == ExportFormat::Csv || format == ExportFormat::Xlsx) options.showAll = true;
  // Only a workbook writes formulas; the other exports write what they gave.
  program.sheet.keepFormulas = format == ExportFormat::Xlsx;
  const bool toStandardOutput = options.outputFile.empty() && options.outputDir.empty();
  if (format == ExportFormat::Xlsx && toStandardOutput && streams.outputIsTerminal()) {
    streams.writeError("gridly: standard output is a terminal (use --output FILE or a redirection)");
    setExitCode(program, 1);
    return;
  }
  // A Symphony 1.0 file is as much a worksheet to a script as the other releases; --text
  // keeps the default cut for it as for them.
  program.sheet.readSymphony = true;

  program.fileList = buildFileList(program);
  const int fileCount = program.fileList.fileCount();
  if (fileCount == 0) {
    // The file list has said why. A script must not take an export of nothing for a
    // success, whichever way the list came out empty.
    if (program.exitCode == 0) setExitCode(program, kExitNothingFound);
    return;
  }
  if (!options.outputDir.empty()) {
    exportIntoFolder(program);
    return;
  }
  if (format != ExportFormat::Text && fileCount > 1) {
    streams.writeError(std::string("gridly: ") + (format == ExportFormat::Csv ? "--csv" : "--xlsx") +
                       " writes one file, but " + namedFiles(options) + " gives " +
                       std::to_string(fileCount) + " files");
    setExitCode(program, 1);
    return;
  }
  if (!options.outputFile.empty()) {
    exportToFile(program);
    return;
  }
  if (format == ExportFormat::Xlsx) {
    exportXlsxToOutput(program);
    return;
  }
  bool allWritten = true;
  if (!writeEachSheet(program, streams, streams.output(), allWritten)) {
    reportOutputFailure(program);
    return;
  }
  if (!allWritten) setExitCode(program, kExitFileNotExported);
}

}  // namespace gridly
