#include "startup/file_cycle.h"

#include <algorithm>
#include <string>
#include <vector>

#include "files/file_list.h"
#include "platform/text_screen.h"
#include "platform/text_streams.h"
#include "sheet/worksheet_reader.h"
#include "startup/file_view.h"
#include "startup/passed_over_files.h"
#include "startup/program.h"
#include "startup/sheet_preparation.h"
#include "viewer/viewer.h"

namespace gridly {

namespace {

// Loads the file at `target`: its index, or 0 when it is not a worksheet. Showing
// everything, a file that is not a worksheet is passed over (its path added to
// `passedOver`) for the next one in `direction`, and so on (see filesToTry): 0 then only
// when no file of the list is a worksheet.
int loadFile(Program& program, int target, int direction, SheetPreparation& prepared,
             std::vector<std::string>& passedOver) {
  for (const int index : filesToTry(target, direction, program.fileList.fileCount())) {
    const FileEntry& entry = program.fileList.entries[static_cast<size_t>(index - 1)];
    // The lines of the files passed over stay above, so that when none of them is a
    // worksheet the screen still says why of each.
    if (passedOver.empty()) program.screen.clearScreen();
    program.screen.writeText("GRIDLY viewer--Loading " + entry.path + "...", true);
    // A large file on a slow disk takes a while: the user sees which one is loading.
    program.screen.flush();
    if (prepareSheet(program, entry, &prepared)) return index;
    if (!program.options.showAll) return 0;
    passedOver.push_back(entry.path);
  }
  return 0;
}

}  // namespace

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
  int direction = 1;
  while (current > 0) {
    SheetPreparation prepared;
    std::vector<std::string> passedOver;
    current = loadFile(program, current, direction, prepared, passedOver);
    if (current == 0) return;
    program.currentFile = current;
    program.hiddenData.record(current, prepared.loaded.formulasNotShown, prepared.loaded.cellsCut);

    // The view starts at A1, or at the row the row switch names (no further than the
    // sheet's last row). A sheet whose grids begin elsewhere starts at their first cell
    // instead, so that nothing outside the grids is ever shown as the sheet. Showing
    // everything, it starts where the file's author left it.
    const Worksheet& sheet = program.sheet;
    const int firstRow =
        std::max<int>(sheet.extent.firstRow,
                      std::min<int>(program.options.topRowSwitch - 1, sheet.bounds.lastRow));
    if (program.options.showAll) {
      program.viewer.startFile(firstRow, sheet.extent.firstCol,
                               fileViewOf(sheet, program.options.topRowGiven));
    } else {
      program.viewer.startFile(firstRow, sheet.extent.firstCol);
    }
    // What the loading found stays on the sheet's first screen until the user acts: the
    // loading lines are gone as soon as the sheet is drawn. Files passed over matter more
    // than a sheet narrowed to its cells, which the InfoLine's corners show as well.
    if (!passedOver.empty()) {
      program.viewer.showNotice(passedOverNotice(passedOver, TextScreen::kColumns));
    } else if (!prepared.narrowingLine.empty()) {
      program.viewer.showNotice(prepared.narrowingLine);
    }
    const int result = program.viewer.run({current, fileCount});
    if (result == kViewerQuit) {
      current = -1;
    } else if (result == kViewerPrevious) {
      direction = -1;
      if (current > 1) --current;
    } else {
      direction = 1;
      if (current < fileCount) ++current;
    }
  }
}

}  // namespace gridly
