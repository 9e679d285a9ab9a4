#include "startup/find_run.h"

#include <string>

#include "files/dos_files.h"
#include "files/file_list.h"
#include "files/host_text.h"
#include "format/cell_search.h"
#include "format/text_match.h"
#include "output/found_line.h"
#include "platform/text_streams.h"
#include "startup/export_outputs.h"
#include "startup/export_run.h"
#include "startup/file_cycle.h"
#include "startup/output_failure.h"
#include "startup/program.h"

namespace gridly {

namespace {

// Bytes gathered before they are handed on.
constexpr size_t kChunkBytes = 64 * 1024;

// The file's name as the user's shell writes it; the name the program shows where the file
// system has no host names.
std::string hostNameOf(Program& program, const FileEntry& entry) {
  std::string name = program.files.hostName(entry.openedPath());
  return name.empty() ? cp437TextOnHost(entry.path) : name;
}

}  // namespace

void runFind(Program& program) {
  if (program.streams == nullptr) {
    // Only a program built without the host's streams (a test) gets here.
    program.screen.writeText("gridly: there is no standard output to write to", true);
    setExitCode(program, 1);
    return;
  }
  TextStreams& streams = *program.streams;
  // Every cell there is, and the formulas too: a text may stand in either.
  program.options.showAll = true;
  program.sheet.keepFormulas = true;
  program.sheet.readSymphony = true;

  const ExportPlan plan = planExport(ExportFormat::Find, listNamedFiles(program), program.exitCode,
                                     namedFiles(program.options));
  setExitCode(program, plan.exitCode);
  if (!plan.proceed) return;
  const TextMatch match(program.options.findText);
  bool found = false;
  bool allRead = true;
  int file = 0;
  for (const FileEntry& entry : program.fileList.entries) {
    ++file;
    if (!loadQuietly(program, streams, entry, file)) {
      allRead = false;
      continue;
    }
    const std::string name = hostNameOf(program, entry);
    std::string pending;
    bool written = true;
    forEachMatchingCell(program.sheet, match, [&](int row, int col) {
      found = true;
      if (!written) return;
      pending +=
          foundCellLine(name, row, col, matchedGlyphs(program.sheet, row, col), streams.utf8());
      if (pending.size() < kChunkBytes) return;
      written = streams.output().write(pending);
      pending.clear();
    });
    if (!written || (!pending.empty() && !streams.output().write(pending))) {
      reportOutputFailure(program);
      return;
    }
  }
  if (!allRead) {
    setExitCode(program, kExitFileNotExported);
  } else if (!found) {
    setExitCode(program, kExitNothingMatched);
  }
}

}  // namespace gridly
