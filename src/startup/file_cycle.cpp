#include "startup/file_cycle.h"

#include <algorithm>

#include "files/file_list.h"
#include "platform/text_screen.h"
#include "platform/text_streams.h"
#include "sheet/worksheet_reader.h"
#include "startup/program.h"
#include "startup/sheet_preparation.h"
#include "viewer/viewer.h"

namespace gridly {

FileQuery fileQueryOf(const StartupOptions& options) {
  return FileQuery{options.fileSpec, options.fileSpecGiven, options.listFile, options.hostFileSpec,
                   options.hostListFile};
}

int listNamedFiles(Program& program) {
  FileListResult built = buildFileList(program.files, program.clock, fileQueryOf(program.options));
  for (const std::string& line : built.messages) program.screen.writeText(line, true);
  if (built.exitCode != 0) setExitCode(program, built.exitCode);
  program.fileList = std::move(built.list);
  return program.fileList.fileCount();
}

void runFileCycle(Program& program) {
  const int fileCount = listNamedFiles(program);
  if (fileCount == 0) return;  // the file list has said why
  // Without a terminal there is nobody to show a sheet to.
  if (program.streams != nullptr && !program.streams->outputIsTerminal()) {
    program.streams->writeError("gridly: standard output is not a terminal (use --text or --csv)");
    setExitCode(program, 1);
    return;
  }
  int current = 1;
  while (current > 0) {
    program.currentFile = current;
    const FileEntry& entry = program.fileList.entries[static_cast<size_t>(current - 1)];
    program.screen.clearScreen();
    program.screen.writeText("GRIDLY viewer--Loading " + entry.path + "...", true);
    // A large file on a slow disk takes a while: the user sees which one is loading.
    program.screen.flush();
    LoadResult loaded;
    if (!prepareSheet(program, entry, &loaded)) return;
    program.hiddenData.record(current, loaded.formulasNotShown, loaded.cellsCut);

    // The view starts at A1, or at the row the row switch names (no further than the
    // sheet's last row). A sheet whose grids begin elsewhere starts at their first cell
    // instead, so that nothing outside the grids is ever shown as the sheet.
    const Worksheet& sheet = program.sheet;
    const int firstRow =
        std::max<int>(sheet.extent.firstRow,
                      std::min<int>(program.options.topRowSwitch - 1, sheet.bounds.lastRow));
    program.viewer.startFile(firstRow, sheet.extent.firstCol);
    const int result = program.viewer.run({current, fileCount});
    if (result == kViewerQuit) {
      current = -1;
    } else if (result == kViewerPrevious) {
      if (current > 1) --current;
    } else if (current < fileCount) {
      ++current;
    }
  }
}

}  // namespace gridly
