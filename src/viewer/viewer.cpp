#include "viewer/viewer.h"

#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"
#include "startup/program.h"
#include "viewer/command_shell_escape.h"
#include "viewer/cursor_movement.h"
#include "viewer/help_screen.h"
#include "viewer/mouse_clicks.h"
#include "viewer/screen_layout.h"
#include "viewer/viewer_commands.h"

namespace gridly {

namespace {

using Command = void (*)(Program&, KeyCode);

// Adapts a command that does not need to know its key.
template <void (*command)(Program&)>
void plain(Program& program, KeyCode) {
  command(program);
}

void columnLeft(Program& program, KeyCode) {
  moveToColumn(program, -1);
}
void columnRight(Program& program, KeyCode) {
  moveToColumn(program, 1);
}
// Ctrl-R is known to the viewer and does nothing: it must not sound the bell.
void nothing(Program&, KeyCode) {}

struct Binding {
  KeyCode key;
  Command command;
};

// Every key the viewer acts on, except the three that leave the sheet (see leaveSheet).
const Binding kBindings[] = {
    {keys::kUp, plain<cursorUp>},
    {keys::kDown, plain<cursorDown>},
    {keys::kPgUp, plain<pageUp>},
    {keys::kPgDn, plain<pageDown>},
    {keys::kHome, plain<cursorHome>},
    {keys::kEnd, plain<cursorEnd>},
    {keys::kLeft, columnLeft},
    {keys::kRight, columnRight},
    {keys::kTab, plain<nextScreenOfColumns>},
    {keys::kShiftTab, plain<previousScreenOfColumns>},
    {keys::kAltL, plain<markRow>},
    {keys::kAltC, plain<markColumn>},
    {keys::kAltB, plain<markBlock>},
    {keys::kAltU, plain<unmarkAll>},
    {'#', goToRow},
    {'+', goToRow},
    {'-', goToRow},
    {'G', goToRow},
    {'g', goToRow},
    {keys::kCtrlLeft, plain<narrowColumn>},
    {keys::kCtrlRight, plain<widenColumn>},
    {keys::kAltO, plain<restoreColumnWidths>},
    {keys::kAltE, plain<switchScreenHeight>},
    {keys::kCtrlF, plain<ejectPage>},
    {keys::kCtrlP, plain<ejectPage>},
    {keys::kAltD, plain<copyCells>},
    {keys::kAltP, plain<printCells>},
    {keys::kF1, plain<showHelpScreen>},
    {keys::kAltG, plain<jumpToShell>},
    {keys::kAltJ, plain<jumpToShell>},
    {keys::kCtrlR, nothing},
};

// One poll: the key waiting, else what the mouse did since the last poll (a right press
// is Esc whatever the left did; a left click on a sheet row is carried out here). 0 when
// there is nothing to carry out.
KeyCode poll(Program& program) {
  const std::string keyText = program.keyboard.readKey();
  if (!keyText.empty()) return keyCode(keyText);
  if (program.mouseButtons <= 0) return keys::kNone;
  int left = 0;
  int right = 0;
  program.mouse.readMousePresses(left, right);
  if (right > 0) return keys::kEscape;
  if (left == 0) return keys::kNone;
  int row = 0;
  int col = 0;
  program.mouse.readMousePosition(row, col);
  return leftClick(program, row, col);
}

// The keys that end the viewer: the result, or nothing when the key stays in the sheet.
std::optional<int> leaveSheet(Program& program, KeyCode key) {
  switch (key) {
    case keys::kCtrlPgUp:
      if (program.currentFile > 1) return kViewerPrevious;
      return std::nullopt;  // the first file: nothing to go back to, and no bell
    case keys::kCtrlPgDn:
      if (program.fileList.fileCount() > program.currentFile) return kViewerNext;
      return std::nullopt;  // the last file
    case keys::kEscape: {
      TextScreen& screen = program.screen;
      screen.setCursor(layout::promptRow(program.view), 1);
      screen.clearToLineEnd();
      // The line end that ends the program takes the cursor down onto the blanked row,
      // where the shell's prompt then follows the sheet.
      screen.setCursor(layout::promptRow(program.view) - 1, 1);
      program.keyboard.present();  // the last picture stays on the terminal: show it whole
      return kViewerQuit;
    }
    default:
      return std::nullopt;
  }
}

bool leaves(KeyCode key) {
  return key == keys::kEscape || key == keys::kCtrlPgUp || key == keys::kCtrlPgDn;
}

void carryOut(Program& program, KeyCode key) {
  for (const Binding& binding : kBindings) {
    if (binding.key != key) continue;
    binding.command(program, key);
    return;
  }
  program.screen.beep();
}

}  // namespace

int runViewer(Program& program) {
  for (;;) {
    const KeyCode key = poll(program);
    if (key == keys::kNone) {
      // Nothing to do: sleep until the next key or mouse report instead of spinning.
      program.keyboard.waitForInput(-1);
      continue;
    }
    if (leaves(key)) {
      if (const std::optional<int> result = leaveSheet(program, key)) return *result;
      continue;
    }
    carryOut(program, key);
  }
}

}  // namespace gridly
