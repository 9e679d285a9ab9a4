#include "viewer/copy_dialog.h"

#include <string>

#include "files/dos_files.h"
#include "files/dos_wildcard.h"
#include "files/file_spec.h"
#include "output/range_writer.h"
#include "platform/key_code.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"
#include "startup/program.h"
#include "viewer/line_editor.h"
#include "viewer/prompt_row.h"
#include "viewer/screen_layout.h"

namespace gridly {

namespace {

constexpr std::string_view kTwoChoices = " <F>ile or <S>creen (F, S, or Esc)? ";
constexpr std::string_view kThreeChoices =
    " <F>ile, <M>arked text, or <S>creen (F, M, S, or Esc)? ";
constexpr std::string_view kAskFileName = "Enter file name to write to? ";
constexpr std::string_view kAskAppend = "File already exists (A=append, O=overwrite, Esc=stop)? ";
constexpr std::string_view kInvalidName = "Invalid file name; try Alt-C again with new name";
constexpr int kFileNameCol = 30;
constexpr int kFileNameLength = 40;
constexpr int kInvalidNamePauseTenths = 50;
// The viewer redraws the whole screen when the dialog returns, which would wipe a failure
// message at once: it stays this long, or until a key.
constexpr int kWriteFailurePauseTenths = 50;

// The dialog reads keys only; presses of the mouse stay counted for whoever reads next.
KeyCode nextKey(Program& program) {
  for (;;) {
    const KeyCode key = keyCode(program.keyboard.readKey());
    if (key != keys::kNone) return key;
    program.keyboard.waitForInput(-1);
  }
}

KeyCode upperCase(KeyCode key) {
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

// 'F', 'M' or 'S'; 0 after Esc.
char askWhichCells(Program& program, bool marked) {
  for (;;) {
    const KeyCode key = upperCase(nextKey(program));
    if (key == keys::kEscape) return 0;
    if (key == 'F' || key == 'S' || (key == 'M' && marked)) return static_cast<char>(key);
    program.screen.beep();
  }
}

// 'A' or 'O'; 0 after Esc. Other keys leave the question waiting, without a bell.
char askAppendOrOverwrite(Program& program) {
  for (;;) {
    const KeyCode key = upperCase(nextKey(program));
    if (key == keys::kEscape) return 0;
    if (key == 'A' || key == 'O') return static_cast<char>(key);
  }
}

// A completed name such as C:\WORK\X. (no extension) names the same file as C:\WORK\X; the
// host's file system does not know that, so the bare dot goes.
std::string withoutBareDot(std::string name) {
  const size_t lastPart = name.rfind('\\') + 1;  // 0 when there is no backslash
  if (!name.empty() && name.find('.', lastPart) == name.size() - 1) name.pop_back();
  return name;
}

// Asks for the file of a copy and whether to append to it: `destination` is the completed
// name, `typed` the name as the user typed it, which the write opens (the file services
// read it as the existence test did). False when the user stopped or the name cannot be
// used (the user has been told).
bool askCopyFile(Program& program, int promptRow, std::string& destination, std::string& typed,
                 char& mode) {
  TextScreen& screen = program.screen;
  const ColorPair frame = program.colors.framePair;
  mode = 'O';
  screen.setCursor(promptRow, 1);
  screen.setColors(frame);
  screen.clearToLineEnd();
  screen.writeText(kAskFileName, false);
  std::string name = editLine(program, kFileNameCol, promptRow, "", kFileNameLength,
                              frame.foreground, frame.background);
  // Blanks in front of a name belong to no file name (DOS reads past them): the existence
  // test, the completion and the write all see the name without them.
  name.erase(0, std::min(name.find_first_not_of(' '), name.size()));

  // The question comes whenever the write would replace or extend a file that is there,
  // even one that cannot be read: the test and the write resolve the name alike.
  if (program.files.writeTargetExists(name)) {
    screen.setCursor(promptRow, 1);
    screen.writeText(std::string(TextScreen::kColumns, ' '), false);
    screen.setCursor(promptRow, 1);
    screen.writeText(kAskAppend, false);
    const char answer = askAppendOrOverwrite(program);
    if (answer == 0) return false;
    mode = answer;
  }

  typed = name;
  int code = 0;
  EXTFSPEC(program.files, name, "", name, code);
  // A wildcard cannot name the one file to write: a directory completes to DIR\*.*, and
  // a typed * or ? would otherwise become part of a host file's name.
  if (code == 0 && hasWildcard(name)) code = -1;
  if (code != 0) {
    reportOnPromptRow(program, kInvalidName);
    waitForKey(program, kInvalidNamePauseTenths);
    return false;
  }
  destination = withoutBareDot(name);
  return true;
}

}  // namespace

void copyOrPrint(Program& program, std::string_view kind) {
  TextScreen& screen = program.screen;
  const MarkRange& marks = program.marks;
  const ViewState& view = program.view;
  const SheetBounds& bounds = program.sheet.bounds;
  const int promptRow = layout::promptRow(view);
  const bool marked = marks.firstRow >= 0 && marks.firstCol >= 0;

  screen.setCursor(promptRow, 1);
  screen.setColors(program.colors.framePair);
  screen.writeField(std::string(kind) + std::string(marked ? kThreeChoices : kTwoChoices));
  const char cells = askWhichCells(program, marked);

  std::string destination;
  // A copy's file is opened by the name as typed, which names the same file as the completed
  // one: so a new file gets the letters the user typed, not the upper case of a DOS name.
  std::string typed;
  char mode = 'A';
  bool go = cells != 0;
  if (go && kind == "PRINT") {
    destination = program.printer.port;
  } else if (go) {
    go = askCopyFile(program, promptRow, destination, typed, mode);
  }

  // A printout can wait long for the spooler: the user sees where the output goes while
  // it is written, not only once it is done. Until then nothing reads the keys.
  const auto showDestination = [&] {
    showOnPromptRow(program, "Copying to " + destination);
    screen.flush();
    program.keyboard.beginBusy();
  };
  RangeWriteResult result;
  if (go && cells == 'F') {
    result = writeRange(program, bounds.firstRow, bounds.lastRow, bounds.firstCol, bounds.lastCol,
                        destination, mode, RangeScope::WholeSheet, typed, showDestination);
  } else if (go && cells == 'M') {
    result = writeRange(program, marks.firstRow, marks.lastRow, marks.firstCol, marks.lastCol,
                        destination, mode, RangeScope::Part, typed, showDestination);
  } else if (go && cells == 'S') {
    result = writeRange(program, view.topRow, view.bottomRow, view.leftCol, view.rightCol,
                        destination, mode, RangeScope::Part, typed, showDestination);
  }
  // What the user typed at a program that could not answer (most likely an Esc meant to
  // stop the printout, which cannot be stopped) must not act on the viewer afterwards.
  program.keyboard.endBusy();
  if (!result.written()) {
    reportOnPromptRow(program, result.message);
    waitForKey(program, kWriteFailurePauseTenths);
  }
  screen.setColors(program.colors.cellPair);
}

}  // namespace gridly
