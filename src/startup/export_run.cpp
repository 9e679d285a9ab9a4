#include "startup/export_run.h"

#include <string>

#include "files/file_list.h"
#include "output/csv_writer.h"
#include "output/sheet_text.h"
#include "platform/text_streams.h"
#include "sheet/worksheet_reader.h"
#include "startup/file_cycle.h"
#include "startup/output_failure.h"
#include "startup/program.h"
#include "startup/sheet_preparation.h"

namespace gridly {

bool loadQuietly(Program& program, TextStreams& streams, const FileEntry& entry, int file) {
  LoadResult loaded;
  const ConsoleRoute route = streams.consoleRoute();
  streams.routeConsole(ConsoleRoute::Nowhere);
  const bool worksheet = prepareSheet(program, entry, &loaded);
  streams.routeConsole(route);
  program.hiddenData.record(file, loaded.formulasNotShown, loaded.cellsCut);
  if (!loaded.message.empty()) streams.writeError("gridly: " + entry.path + ": " + loaded.message);
  return worksheet && loaded.outcome == LoadOutcome::Loaded;
}

namespace {

bool writeSheet(Program& program, TextStreams& streams) {
  WritableFile& out = streams.output();
  if (program.options.exportFormat == ExportFormat::Csv) return writeCsv(program.sheet, out);
  return writeSheetText(program.sheet, lineLengthFor(program.options.showAll), streams.utf8(), out);
}

}  // namespace

std::string namedFiles(const StartupOptions& options) {
  if (!options.listFile.empty()) return "@" + options.listFile;
  return options.fileSpecGiven ? options.fileSpec : "the current folder";
}

std::string exportHeading(const std::string& path) {
  return "==> " + path + " <==";
}

ExportPlan planExport(ExportFormat format, int fileCount, int exitCode, const std::string& named) {
  ExportPlan plan;
  if (fileCount == 0) {
    // The file list has said why. A script must not take an export of nothing for a
    // success, whichever way the list came out empty.
    plan.exitCode = exitCode != 0 ? exitCode : kExitNothingFound;
    return plan;
  }
  if (format == ExportFormat::Csv && fileCount > 1) {
    plan.error = "gridly: --csv writes one file, but " + named + " gives " +
                 std::to_string(fileCount) + " files";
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
  // CSV is for other programs, which want every cell there is.
  if (options.exportFormat == ExportFormat::Csv) options.showAll = true;
  // Neither export writes a formula, only what it gave.
  program.sheet.keepFormulas = false;
  // A Symphony 1.0 file is as much a worksheet to a script as the other releases; --text
  // keeps the default cut for it as for them.
  program.sheet.readSymphony = true;

  const int fileCount = listNamedFiles(program);
  const ExportPlan plan =
      planExport(options.exportFormat, fileCount, program.exitCode, namedFiles(options));
  if (!plan.error.empty()) streams.writeError(plan.error);
  setExitCode(program, plan.exitCode);
  if (!plan.proceed) return;

  bool allWritten = true;
  int file = 0;
  for (const FileEntry& entry : program.fileList.entries) {
    ++file;
    if (!loadQuietly(program, streams, entry, file)) {
      allWritten = false;
      continue;
    }
    WritableFile& out = streams.output();
    bool written = !plan.headed || out.write(streams.plainText(exportHeading(entry.path)) + "\n");
    written = written && writeSheet(program, streams);
    if (plan.headed && written) written = out.write("\n");
    if (!written) {
      reportOutputFailure(program);
      return;
    }
  }
  if (!allWritten) setExitCode(program, kExitFileNotExported);
}

}  // namespace gridly
