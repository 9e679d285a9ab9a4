#include "startup/export_run.h"

#include <string>

#include "files/file_list.h"
#include "platform/text_streams.h"
#include "startup/export_outputs.h"
#include "startup/file_cycle.h"
#include "startup/output_failure.h"
#include "startup/program.h"

namespace gridly {

std::string namedFiles(const StartupOptions& options) {
  if (!options.listFile.empty()) return "@" + options.listFile;
  return options.fileSpecGiven ? options.fileSpec : "the current folder";
}

std::string exportHeading(const std::string& path) {
  return "==> " + path + " <==";
}

ExportPlan planExport(ExportFormat format, int fileCount, int exitCode, const std::string& named,
                      bool eachItsOwn) {
  ExportPlan plan;
  if (fileCount == 0) {
    // The file list has said why. A script must not take an export of nothing for a
    // success, whichever way the list came out empty.
    plan.exitCode = exitCode != 0 ? exitCode : kExitNothingFound;
    return plan;
  }
  const bool oneFile = format == ExportFormat::Csv || format == ExportFormat::Xlsx;
  if (oneFile && fileCount > 1 && !eachItsOwn) {
    plan.error = std::string("gridly: ") + (format == ExportFormat::Csv ? "--csv" : "--xlsx") +
                 " writes one file, but " + named + " gives " + std::to_string(fileCount) +
                 " files";
    plan.exitCode = 1;
    return plan;
  }
  plan.proceed = true;
  plan.headed = fileCount > 1;
  plan.exitCode = exitCode;
  return plan;
}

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
  // A Symphony 1.0 file is as much a worksheet to a script as the other releases; --text
  // keeps the default cut for it as for them.
  program.sheet.readSymphony = true;
  const bool toStandardOutput = options.outputFile.empty() && options.outputDir.empty();
  if (format == ExportFormat::Xlsx && toStandardOutput && streams.outputIsTerminal()) {
    streams.writeError(
        "gridly: standard output is a terminal (use --output FILE or a redirection)");
    setExitCode(program, 1);
    return;
  }

  const int fileCount = listNamedFiles(program);
  const ExportPlan plan = planExport(format, fileCount, program.exitCode, namedFiles(options),
                                     !options.outputDir.empty());
  if (!plan.error.empty()) streams.writeError(plan.error);
  setExitCode(program, plan.exitCode);
  if (!plan.proceed) return;

  if (!options.outputDir.empty()) {
    exportIntoFolder(program);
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
  if (!writeEachSheet(program, streams, streams.output(), streams.outputIsTerminal(), allWritten)) {
    reportOutputFailure(program);
    return;
  }
  if (!allWritten) setExitCode(program, kExitFileNotExported);
}

}  // namespace gridly
