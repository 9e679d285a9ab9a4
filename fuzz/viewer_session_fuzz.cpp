// The viewer driven by any keys, clicks and pauses over a sheet of any shape: columns of
// any width, a grid far from A1, labels and numbers of every format, a sheet within the
// cell limit or one kept whole up to IV8192 (everything shown), with or without a mouse,
// on a 25-, 43- or 50-line display, or on a screen that fits a window of any size which
// is resized among the keys. Copies and printouts go to the in-memory files and devices.
// Whatever is typed, the viewer ends when the keys run out (the scripted input then
// answers Esc; a viewer that never ends is caught as hung), the cursor stays in the grids,
// the screen keeps one of its heights (or the window's size, at least 80 x 25), and no
// cell of the sheet changes.
//
// A sheet kept whole may open as a file's author left it: a window, a cursor and titles
// anywhere (in the sheet or not), and columns the file hides.
//
// Input: a layout byte (mouse, display height, current file, a printer that fails, a whole
// sheet, a screen that fits its window), the sheet's place, size and column widths, a count
// of cells with their contents, the bounds within the grids, for a whole sheet the way it
// opens (a byte that says whether it has a window, the window's places and titles as
// words, a count of hidden columns and each column), then the script: each byte a key, a
// click, a pause or (fitting the window) a resize.

#include <string>
#include <vector>

#include "format/cell_formatter.h"
#include "fuzz_input.h"
#include "platform/key_code.h"
#include "support/test_program.h"
#include "viewer/viewer.h"

namespace gridly::fuzz {
namespace {

// The keys a user can press: every command, the leaving keys, what prompts and questions
// take, and a few that mean nothing.
const KeyCode kKeys[] = {
    keys::kUp,
    keys::kDown,
    keys::kPgUp,
    keys::kPgDn,
    keys::kHome,
    keys::kEnd,
    keys::kLeft,
    keys::kRight,
    keys::kTab,
    keys::kShiftTab,
    keys::kAltL,
    keys::kAltC,
    keys::kAltB,
    keys::kAltU,
    '#',
    '+',
    '-',
    'G',
    'g',
    keys::kCtrlLeft,
    keys::kCtrlRight,
    keys::kAltO,
    keys::kAltE,
    keys::kCtrlF,
    keys::kCtrlP,
    keys::kAltD,
    keys::kAltP,
    keys::kF1,
    keys::kAltG,
    keys::kAltJ,
    keys::kAltH,
    keys::kCtrlR,
    keys::kCtrlPgUp,
    keys::kCtrlPgDn,
    '/',
    keys::kAltF,
    'n',
    keys::kF5,
    keys::kCtrlHome,
    keys::kCtrlEnd,
    keys::kEnter,
    keys::kBackspace,
    keys::kDel,
    keys::kIns,
    '0',
    '1',
    '5',
    '9',
    '.',
    'E',
    'F',
    'M',
    'S',
    'A',
    'O',
    'Y',
    'N',
    'X',
    ':',
    '\\',
    ' ',
    'z',
    0x82,  // e acute, which the find field takes
    -120,
    127,
    200,
    1,
    keys::kEscape,
};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

void useMouse(TestProgram& test) {
  test.program.mouseButtons = test.mouse.detectMouse();
  test.program.mouseActive = true;
  test.program.viewer.view().topLineInUse = TopLineChoice::KeyBar;
  test.mouse.moveMouse(1, 6);
  test.mouse.showMouse();
}

struct Placed {
  int row;
  int col;
};

void buildSheet(FuzzInput& input, Worksheet& sheet, bool whole, std::vector<Placed>& placed) {
  int cols = 1 + input.byte() % 40;
  int rows = 1 + input.byte() % (2500 / cols);
  bool far = input.byte() & 1;
  if (whole) {
    // Any size up to the format's limits, from A1 as a whole sheet's grids always are.
    cols = 1 + input.byte();
    rows = 1 + (static_cast<uint16_t>(input.int16()) % 8192);
    far = false;
  }
  const int firstCol = far ? input.byte() % (256 - cols + 1) : 0;
  const int firstRow = far ? (input.int16() & 0x7FFF) % (32768 - rows + 1) : 0;
  const SheetBounds extent{
      static_cast<int16_t>(firstRow), static_cast<int16_t>(firstRow + rows - 1),
      static_cast<int16_t>(firstCol), static_cast<int16_t>(firstCol + cols - 1)};
  if (whole) {
    sheet.sizeWholeSheet(extent);
    sheet.labels.clearLabels(LabelTable::kWholeSheetCapacity);
    const int versions[] = {0x0404, 0x0405, 0x0406, 0};
    sheet.version = versions[input.byte() % 4];
  } else {
    sheet.sizeWorksheet(extent);
    sheet.labels.clearLabels();
  }
  sheet.defaultDigits = 2;
  sheet.defaultMask = "############.##";
  const int widths[] = {0, 1, 2, 3, 8, 9, 12, 20, 40, 75, 76, 77, 80, 81, 200, 255};
  for (int col = firstCol; col < firstCol + cols; ++col) {
    Column* column = sheet.column(col);
    column->width = column->originalWidth = static_cast<uint8_t>(widths[input.byte() % 16]);
  }
  const int cellCount = input.byte() % 64;
  for (int i = 0; i < cellCount; ++i) {
    // A whole sheet's cells anywhere in it, its far corner too.
    const int row =
        firstRow +
        (whole ? static_cast<int>(static_cast<uint16_t>(input.int16())) : input.byte()) % rows;
    const int col = firstCol + input.byte() % cols;
    const uint8_t kind = input.byte();
    const uint8_t format = input.byte();
    CellRecord cell;
    cell.format = format;
    if (kind % 3 == 0) {
      cell.kind = CellKind::Label;
      cell.value = sheet.labels.addLabel(input.text(input.byte() % 40));
    } else {
      cell.kind = kind % 3 == 1 ? CellKind::Integer : CellKind::Number;
      cell.value = kind % 3 == 1 ? input.int16() : input.real();
    }
    sheet.setCell(row, col, cell);
    // Some cells of a whole sheet are formulas, decoded when the status line shows them.
    if (whole && (kind & 0x80) != 0) sheet.setFormula(row, col, input.text(input.byte() % 24));
    placed.push_back({row, col});
  }
  // Narrowed to the cells there are, as a file is shown: the bounds may start below and
  // right of the grids' first cell, where the view starts.
  SheetBounds& bounds = sheet.bounds;
  const auto rowPick = [&] {
    return whole ? static_cast<int>(static_cast<uint16_t>(input.int16())) : input.byte();
  };
  bounds.firstRow = static_cast<int16_t>(firstRow + rowPick() % rows);
  bounds.lastRow =
      static_cast<int16_t>(bounds.firstRow + rowPick() % (firstRow + rows - bounds.firstRow));
  bounds.firstCol = static_cast<int16_t>(firstCol + input.byte() % cols);
  bounds.lastCol =
      static_cast<int16_t>(bounds.firstCol + input.byte() % (firstCol + cols - bounds.firstCol));
}

// `window`, when the screen fits it, is the display the script resizes.
void writeScript(FuzzInput& input, ScriptedInput& script, HeadlessDisplay* window) {
  // Clicks reach every cell of a window as wide as 510 columns.
  const auto column = [&] {
    return 1 + (window != nullptr ? input.byte() * 2 : input.byte() % 80);
  };
  for (int step = 0; step < 400 && !input.empty(); ++step) {
    const uint8_t choice = input.byte();
    if (choice < 200) {
      script.keyCode(kKeys[choice % kKeyCount]);
    } else if (choice < 240) {
      const int row = 1 + input.byte() % 50, col = column();
      script.click(row, col, choice >= 232);
    } else if (choice < 250) {
      const int row = 1 + input.byte() % 50;
      script.move(row, column());
    } else if (window != nullptr && choice < 253) {
      // Any size, smaller than the PC's screen and larger than the largest one too.
      const int rows = input.byte() * 5;
      const int columns = input.int16() & 0x7FF;
      script.meanwhile([window, rows, columns] { window->resize(rows, columns); });
    } else {
      script.pause(input.byte() / 16.0);
    }
  }
}

// How a sheet kept whole opens: as its author left it, or as by default.
FileView openingOf(FuzzInput& input) {
  FileView file;
  const uint8_t kind = input.byte();
  if (kind & 1) {
    FileView::Window window;
    window.cursorRow = input.int16();
    window.cursorCol = input.int16();
    window.topRow = input.int16();
    window.leftCol = input.int16();
    window.titles = {input.int16(), input.int16(), input.int16(), input.int16()};
    file.window = window;
  }
  file.rowAskedFor = (kind & 2) != 0;
  const int hidden = input.byte() % 64;
  for (int i = 0; i < hidden; ++i) file.hiddenColumns.push_back(input.byte());
  return file;
}

// The cells the sheet was given, and for a sheet within the cell limit every cell of it.
std::vector<Placed> cellsToWatch(const Worksheet& sheet, std::vector<Placed> placed) {
  if (sheet.keptWhole()) return placed;
  placed.clear();
  for (int row = sheet.extent.firstRow; row <= sheet.extent.lastRow; ++row) {
    for (int col = sheet.extent.firstCol; col <= sheet.extent.lastCol; ++col) {
      placed.push_back({row, col});
    }
  }
  return placed;
}

bool sameCells(const Worksheet& a, const std::vector<Placed>& watched,
               const std::vector<CellRecord>& before) {
  for (size_t i = 0; i < watched.size(); ++i) {
    const CellRecord cell = a.cell(watched[i].row, watched[i].col);
    const CellRecord& old = before[i];
    if (cell.kind != old.kind || cell.format != old.format ||
        !(cell.value == old.value || (cell.value != cell.value && old.value != old.value))) {
      return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace gridly::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gridly;
  using namespace gridly::fuzz;
  FuzzInput input(data, size);
  const uint8_t layout = input.byte();
  const int heights[] = {25, 43, 50, 25};
  TestProgram test((layout & 1) ? 2 : 0, heights[(layout >> 1) % 4]);
  Program& program = test.program;
  if (layout & 1) useMouse(test);
  program.fileList.entries = {{"C:\\A.WK1", "05/17/93 09:05"},
                              {"C:\\B.WK1", "05/17/93 09:05"},
                              {"C:\\C.WK1", "05/17/93 09:05"}};
  program.currentFile = 1 + (layout >> 3) % 3;
  if (layout & 0x20) test.devices.makeUnavailable(program.printer.port);
  test.files.addFile("C:\\X", "an older copy");  // a name the copy may append to
  std::vector<Placed> placed;
  const bool whole = (layout & 0x40) != 0;
  buildSheet(input, program.sheet, whole, placed);
  program.options.showAll = whole;
  const FileView opening = whole ? openingOf(input) : FileView{};
  const bool fit = (layout & 0x80) != 0;
  program.viewer.setFitsWindow(fit);
  writeScript(input, test.input, fit ? &test.display : nullptr);

  const Worksheet& sheet = program.sheet;
  const std::vector<Placed> watched = cellsToWatch(sheet, placed);
  std::vector<CellRecord> before;
  for (const Placed& cell : watched) before.push_back(sheet.cell(cell.row, cell.col));

  program.infoLine = "C:\\A.WK1   created 05/17/93 09:05  Min: A1  Max: A1";
  auto start = [&] {
    if (whole) {
      program.viewer.startFile(sheet.extent.firstRow, sheet.extent.firstCol, opening);
    } else {
      program.viewer.startFile(sheet.extent.firstRow, sheet.extent.firstCol);
    }
  };
  start();
  // The same sheet stands in for the previous and the next file.
  for (int shown = 0; shown < 100; ++shown) {
    const int result = program.viewer.run({program.currentFile, program.fileList.fileCount()});
    require(result == kViewerQuit || result == kViewerPrevious || result == kViewerNext,
            "the viewer ends with quit, previous or next");
    const ViewState& view = program.viewer.view();
    // The view starts at the grids' first cell even when the cells begin further on.
    require(sheet.extent.contains(view.cursorRow, view.cursorCol), "the cursor stays in the grids");
    const int lines = test.screen.lines();
    const int columns = test.screen.columns();
    if (fit) {
      require(lines >= 25 && lines <= TextScreen::kMaxLines && columns >= 80 &&
                  columns <= TextScreen::kMaxColumns,
              "the screen takes the window's size within its limits");
      require(columns == view.screenColumns, "the view has the screen's width");
    } else {
      require(lines == 25 || lines == 43 || lines == 50, "the screen keeps one of its heights");
      require(columns == 80, "the screen keeps its 80 columns");
    }
    require(view.screenRows == lines - 4, "the sheet rows fill the screen");
    require(sameCells(sheet, watched, before), "the viewer changes no cell");
    if (result == kViewerQuit) break;
    if (result == kViewerPrevious) {
      require(program.currentFile > 1, "previous only when there is a previous file");
      --program.currentFile;
    } else {
      require(program.currentFile < program.fileList.fileCount(), "next only to a next file");
      ++program.currentFile;
    }
    start();
  }
  require(test.input.fallbacks() < 1000, "the viewer ends soon after the keys run out");
  return 0;
}
