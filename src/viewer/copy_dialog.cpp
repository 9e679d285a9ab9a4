#include "viewer/copy_dialog.h"

#include <algorithm>

#include "files/dos_files.h"
#include "files/dos_wildcard.h"
#include "files/file_spec.h"
#include "output/printer_settings.h"
#include "platform/code_page_437.h"
#include "platform/keyboard.h"
#include "sheet/worksheet.h"
#include "viewer/color_scheme.h"
#include "viewer/key_wait.h"
#include "viewer/line_editor.h"
#include "viewer/screen_layout.h"
#include "viewer/view_state.h"
#include "viewer/viewer_io.h"

namespace gridly {

namespace {

constexpr std::string_view kTwoChoices = " <F>ile or <S>creen (F, S, or Esc)? ";
constexpr std::string_view kThreeChoices =
    " <F>ile, <M>arked text, or <S>creen (F, M, S, or Esc)? ";
constexpr std::string_view kAskFileName = "Enter file name to write to? ";
constexpr std::string_view kAskAppend = "File already exists (A=append, O=overwrite, Esc=stop)? ";
constexpr std::string_view kInvalidName = "Invalid file name; try Alt-D again with new name";
constexpr int kFileNameCol = 30;
constexpr int kFileNameLength = 40;
constexpr int kInvalidNamePauseTenths = 50;
// The viewer redraws the whole screen when the dialog returns, which would wipe a failure
// message at once: it stays this long, or until a key.
constexpr int kWriteFailurePauseTenths = 50;

// Answers are letters in either case.
KeyCode inUpperCase(KeyCode key) {
  return key > 0 && key <= 0xFF ? upperCaseCp437(static_cast<uint8_t>(key)) : key;
}

// The dialog reads keys only; presses of the mouse stay counted for whoever reads next.
KeyCode nextKey(ViewerIo& io) {
  for (;;) {
    const KeyCode key = keyCode(io.readKey());
    if (key != keys::kNone) return key;
    io.waitForInput(-1);
  }
}

void show(const CopyDialogParts& parts, std::string_view text, bool question) {
  PromptLine& line = parts.overlay.emplace<PromptLine>();
  line.text = std::string(text);
  line.question = question;
}

// A failure: the bell, and the reason on the prompt row until a key, a click or the pause.
void report(const CopyDialogParts& parts, std::string_view message, int pauseTenths) {
  parts.io.beep();
  show(parts, message, false);
  waitForKey(parts.io, pauseTenths);
}

CellsAnswer askWhichCells(const CopyDialogParts& parts, bool marked) {
  for (;;) {
    const CellsAnswer answer = answerWhichCells(nextKey(parts.io), marked);
    if (answer != CellsAnswer::Refused) return answer;
    parts.io.beep();
  }
}

AppendAnswer askAppendOrOverwrite(const CopyDialogParts& parts) {
  for (;;) {
    const AppendAnswer answer = answerAppend(nextKey(parts.io));
    if (answer != AppendAnswer::Ignored) return answer;
  }
}

// Asks for the file of a copy and whether to append to it. Fills in the destination's
// name (the completed name) and the name it is opened by (as the user typed it, which the
// file services read as the existence test did: so a new file gets the letters the user
// typed, not the upper case of a DOS name). False when the user stopped or the name cannot
// be used (the user has been told).
bool askCopyFile(const CopyDialogParts& parts, RangeDestination& destination) {
  destination.mode = WriteMode::Overwrite;
  PromptLine& line = parts.overlay.emplace<PromptLine>();
  line.text = std::string(kAskFileName);
  line.question = true;
  OpenField& field = line.field.emplace(openField(kFileNameCol, parts.shown.promptRow(), "",
                                                  kFileNameLength, parts.colors.framePair));
  std::string name = editLine(parts.io, field);
  // Blanks in front of a name belong to no file name (DOS reads past them): the existence
  // test, the completion and the write all see the name without them.
  name.erase(0, std::min(name.find_first_not_of(' '), name.size()));

  // The question comes whenever the write would replace or extend a file that is there,
  // even one that cannot be read: the test and the write resolve the name alike.
  if (parts.files.writeTargetExists(name)) {
    show(parts, kAskAppend, true);
    const AppendAnswer answer = askAppendOrOverwrite(parts);
    if (answer == AppendAnswer::Stop) return false;
    if (answer == AppendAnswer::Append) destination.mode = WriteMode::Append;
  }

  destination.openAs = name;
  int code = 0;
  std::string completed;
  EXTFSPEC(parts.files, name, "", completed, code);
  const std::optional<std::string> file = copyFileOf(completed, code);
  if (!file) {
    report(parts, kInvalidName, kInvalidNamePauseTenths);
    return false;
  }
  destination.name = *file;
  return true;
}

}  // namespace

std::string whichCellsQuestion(CopyKind kind, bool marked) {
  return std::string(kind == CopyKind::Copy ? "COPY" : "PRINT") +
         std::string(marked ? kThreeChoices : kTwoChoices);
}

CellsAnswer answerWhichCells(KeyCode key, bool marked) {
  switch (inUpperCase(key)) {
    case 'F':
      return CellsAnswer::WholeSheet;
    case 'S':
      return CellsAnswer::Screen;
    case 'M':
      return marked ? CellsAnswer::Marked : CellsAnswer::Refused;
    case keys::kEscape:
      return CellsAnswer::Stop;
    default:
      return CellsAnswer::Refused;
  }
}

AppendAnswer answerAppend(KeyCode key) {
  switch (inUpperCase(key)) {
    case 'A':
      return AppendAnswer::Append;
    case 'O':
      return AppendAnswer::Overwrite;
    case keys::kEscape:
      return AppendAnswer::Stop;
    default:
      return AppendAnswer::Ignored;
  }
}

ChosenCells chosenCells(CellsAnswer choice, const SheetBounds& bounds, const MarkRange& marks,
                        const ScreenLayout& shown, LineLength length, bool screenFitsWindow) {
  const auto block = [](int firstRow, int lastRow, int firstCol, int lastCol) {
    return SheetBounds{static_cast<int16_t>(firstRow), static_cast<int16_t>(lastRow),
                       static_cast<int16_t>(firstCol), static_cast<int16_t>(lastCol)};
  };
  switch (choice) {
    case CellsAnswer::WholeSheet:
      return {bounds, RangeScope::WholeSheet, length};
    case CellsAnswer::Marked:
      return {block(marks.firstRow, marks.lastRow, marks.firstCol, marks.lastCol), RangeScope::Part,
              length};
    default:
      return {block(shown.topRow, shown.bottomRow, shown.leftCol, shown.rightCol), RangeScope::Part,
              screenFitsWindow ? LineLength::cutAt(shown.size.columns) : length};
  }
}

std::optional<std::string> copyFileOf(const std::string& completed, int code) {
  // A wildcard cannot name the one file to write: a directory completes to DIR\*.*, and a
  // typed * or ? would otherwise become part of a host file's name.
  if (code != 0 || hasWildcard(completed)) return std::nullopt;
  // A completed name such as C:\WORK\X. (no extension) names the same file as C:\WORK\X;
  // the host's file system does not know that, so the bare dot goes.
  std::string name = completed;
  const size_t lastPart = name.rfind('\\') + 1;  // 0 when there is no backslash
  if (!name.empty() && name.find('.', lastPart) == name.size() - 1) name.pop_back();
  return name;
}

void copyOrPrint(const CopyDialogParts& parts, CopyKind kind) {
  const MarkRange& marks = parts.marks;
  const bool marked = marks.firstRow >= 0 && marks.firstCol >= 0;

  show(parts, whichCellsQuestion(kind, marked), false);
  const CellsAnswer cells = askWhichCells(parts, marked);
  if (cells == CellsAnswer::Stop) return;

  RangeDestination destination{parts.devices,     parts.files,     {}, {},
                               WriteMode::Append, parts.utf8Locale};
  if (kind == CopyKind::Print) {
    destination.name = parts.printer.port;
  } else if (!askCopyFile(parts, destination)) {
    return;
  }

  // A printout can wait long for the spooler: the user sees where the output goes while
  // it is written, not only once it is done. Until then nothing reads the keys.
  Keyboard& keyboard = parts.io.keyboard();
  const auto showDestination = [&] {
    show(parts, "Copying to " + destination.name, false);
    parts.io.showNow();
    keyboard.beginBusy();
  };
  const ChosenCells chosen = chosenCells(cells, parts.sheet.bounds, marks, parts.shown,
                                         parts.lineLength, parts.screenFitsWindow);
  const RangeWriteResult result = writeRange(parts.sheet, parts.printer, destination, chosen.block,
                                             chosen.scope, chosen.length, showDestination);
  // What the user typed at a program that could not answer (most likely an Esc meant to
  // stop the printout, which cannot be stopped) must not act on the viewer afterwards.
  keyboard.endBusy();
  if (!result.written()) report(parts, result.message, kWriteFailurePauseTenths);
}

}  // namespace gridly
