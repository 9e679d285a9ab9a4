#include "viewer/viewer.h"

#include <algorithm>

#include "output/printer_settings.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"
#include "sheet/worksheet.h"
#include "viewer/color_scheme.h"
#include "viewer/column_widths.h"
#include "viewer/command_shell_escape.h"
#include "viewer/copy_dialog.h"
#include "viewer/cursor_movement.h"
#include "viewer/find_command.h"
#include "viewer/go_to_cell.h"
#include "viewer/goto_row.h"
#include "viewer/help_screen.h"
#include "viewer/help_text.h"
#include "viewer/marks.h"
#include "viewer/mouse_clicks.h"
#include "viewer/page_eject.h"
#include "viewer/screen_height.h"
#include "viewer/screen_render.h"
#include "viewer/window_fit.h"

namespace gridly {

namespace {

// "q" leaves as Esc does, as it leaves a pager.
constexpr KeyCode kQuit = 'q';

bool leaves(KeyCode key) {
  return key == keys::kEscape || key == kQuit || key == keys::kCtrlPgUp || key == keys::kCtrlPgDn;
}

}  // namespace

Viewer::Viewer(const ViewerDevices& devices, const ViewerSubject& subject)
    : devices_(devices),
      subject_(subject),
      io_(devices.screen, devices.keyboard, devices.mouse, devices.clock, subject.mouseButtons,
          [this] { render(); }) {}

void Viewer::startFile(int row, int col) {
  resetForFile(view_, marks_);
  view_.topRow = view_.cursorRow = row;
  view_.leftCol = view_.cursorCol = col;
  view_.spacedGutter = false;
  hiddenByFile_.clear();
  clearPromptRowAndOverlay();
}

void Viewer::startFile(int row, int col, const FileView& file) {
  startFile(row, col);
  Worksheet& sheet = subject_.sheet;
  view_.spacedGutter = true;
  hiddenByFile_ = hideColumns(sheet, file.hiddenColumns);
  const SheetBounds& bounds = sheet.bounds;
  const bool hasCells = bounds.firstRow <= bounds.lastRow && bounds.firstCol <= bounds.lastCol;
  if (file.window && hasCells) {
    // The cursor goes to a cell of the sheet; the window may start above or left of the
    // sheet's cells, as a view at A1 does, but not past them.
    const FileView::Window& window = *file.window;
    const SheetBounds& extent = sheet.extent;
    view_.leftCol = std::clamp<int>(window.leftCol, extent.firstCol, bounds.lastCol);
    view_.cursorCol = std::clamp<int>(window.cursorCol, bounds.firstCol, bounds.lastCol);
    if (!file.rowAskedFor) {
      view_.topRow = std::clamp<int>(window.topRow, extent.firstRow, bounds.lastRow);
      view_.cursorRow = std::clamp<int>(window.cursorRow, bounds.firstRow, bounds.lastRow);
    }
    view_.titles = window.titles;
    bringCursorIntoView(view_, sheet, screenSizeFor(view_));
  } else if (hasCells && screenWidth(sheet, view_.cursorCol) == 0) {
    // The cursor starts on a column the file hides: on to the next one that shows.
    moveToColumn(view_, sheet, layout(), 0);
  }
}

void Viewer::clearPromptRowAndOverlay() {
  promptRow_ = {};
  overlay_ = std::monostate{};
}

ScreenLayout Viewer::layout() const {
  return layOut(subject_.sheet, view_, screenSizeFor(view_));
}

void Viewer::render() {
  if (fitsWindow_) followWindow();
  shown_ = layout();
  const ViewerModel model{subject_.sheet,
                          view_,
                          marks_,
                          subject_.colors,
                          subject_.infoLine,
                          shown_,
                          promptRow_,
                          overlay_,
                          hiddenColumnsNote(stillHidden(subject_.sheet, hiddenByFile_))};
  gridly::render(model, devices_.screen);
}

// The window's size now becomes the screen's. Seen at every render, so at once after a
// resize: the resize ends the wait for input, and the loop renders before it waits again.
void Viewer::followWindow() {
  const TextScreen& screen = devices_.screen;
  const ScreenSize size = fittedScreenSize(screen.displayRows(), screen.displayColumns());
  const ScreenSize before = screenSizeFor(view_);
  if (size == before) return;
  adoptScreenSize(view_, subject_.sheet, size);
  // A question's answer field stands on the prompt row, wherever the new size puts it, and
  // within the new width (the find field runs to the right edge).
  PromptLine* line = std::get_if<PromptLine>(&overlay_);
  OpenField* field = line != nullptr && line->field ? &*line->field : nullptr;
  if (field != nullptr) {
    field->row = size.lines;
    fitFieldToWidth(*field, before.columns, size.columns);
  }
  // The pointer may go anywhere on the new screen, except while the line editor keeps it
  // on its field (the editor follows the field to its new row).
  if (subject_.mouseButtons != 0 && (field == nullptr || !field->editing)) {
    devices_.mouse.setScreenSize(size.lines, size.columns);
  }
}

void Viewer::showMessage(std::string message) {
  promptRow_ = PromptRowState{std::move(message), 0};
}

void Viewer::showNotice(std::string notice) {
  promptRow_ = PromptRowState{std::move(notice), 0, true};
}

void Viewer::userActed() {
  if (promptRow_.messageUntilKey) promptRow_ = {};
}

int Viewer::run(FilePosition position) {
  for (;;) {
    const KeyCode key = poll();
    if (key == keys::kNone) {
      // Nothing to do: sleep until the next key or mouse report instead of spinning.
      io_.waitForInput(-1);
      continue;
    }
    if (leaves(key)) {
      if (const std::optional<int> result = leaveSheet(key, position)) return *result;
      continue;
    }
    carryOut(key);
  }
}

// One poll: the key waiting, else what the mouse did since the last poll (a right press
// is Esc whatever the left did; a left click on a sheet row is carried out here). 0 when
// there is nothing to carry out.
KeyCode Viewer::poll() {
  const std::string keyText = io_.readKey();
  if (!keyText.empty()) {
    userActed();
    return keyCode(keyText);
  }
  if (subject_.mouseButtons <= 0) return keys::kNone;
  MouseDriver& mouse = devices_.mouse;
  int left = 0;
  int right = 0;
  mouse.readMousePresses(left, right);
  if (left + right > 0) userActed();
  if (right > 0) return keys::kEscape;
  if (left == 0) return keys::kNone;
  int row = 0;
  int col = 0;
  mouse.readMousePosition(row, col);
  if (row == layout::kTopLineRow) return topLineKey(col);
  const ScreenLayout shown = layout();
  if (isSheetRow(shown, row)) {
    if (goToClickedCell(view_, subject_.sheet, shown, row, col) == Redraw::Screen)
      clearPromptRowAndOverlay();
  }
  return keys::kNone;
}

// The keys that end the viewer: the result, or nothing when the key stays in the sheet.
std::optional<int> Viewer::leaveSheet(KeyCode key, const FilePosition& position) {
  switch (key) {
    case keys::kCtrlPgUp:
      if (position.current <= 1) return std::nullopt;  // nothing to go back to, and no bell
      io_.renderNow();  // the screen goes back to the file cycle as the state left it
      return kViewerPrevious;
    case keys::kCtrlPgDn:
      if (position.count <= position.current) return std::nullopt;  // the last file
      io_.renderNow();
      return kViewerNext;
    case keys::kEscape:
    case kQuit:
      overlay_ = Leaving{};
      io_.showNow();  // the last picture stays on the terminal: show it whole
      return kViewerQuit;
    default:
      return std::nullopt;
  }
}

Redraw Viewer::carryOut(KeyCode key) {
  shown_ = layout();
  const Redraw redraw = command(key, shown_);
  if (redraw == Redraw::Screen) clearPromptRowAndOverlay();
  return redraw;
}

// Every key the viewer acts on, except the three that leave the sheet (see leaveSheet).
Redraw Viewer::command(KeyCode key, const ScreenLayout& shown) {
  Worksheet& sheet = subject_.sheet;
  switch (key) {
    case keys::kUp:
      return cursorUp(view_, sheet, shown);
    case keys::kDown:
      return cursorDown(view_, sheet, shown);
    case keys::kPgUp:
      return pageUp(view_, sheet, shown);
    case keys::kPgDn:
      return pageDown(view_, sheet, shown);
    case keys::kHome:
      return passOverHiddenColumn(cursorHome(view_, sheet, shown), 0);
    case keys::kEnd:
      return passOverHiddenColumn(cursorEnd(view_, sheet, shown), -1);
    case keys::kLeft:
      return moveToColumn(view_, sheet, shown, -1);
    case keys::kRight:
      return moveToColumn(view_, sheet, shown, 1);
    case keys::kTab:
      return passOverHiddenColumn(nextScreenOfColumns(view_, sheet, shown), 0);
    case keys::kShiftTab:
      return passOverHiddenColumn(previousScreenOfColumns(view_, sheet, shown), 0);
    case keys::kAltL:
      markRow(marks_, view_, sheet.bounds);
      return Redraw::Screen;
    case keys::kAltC:
      markColumn(marks_, view_, sheet.bounds);
      return Redraw::Screen;
    case keys::kAltB:
      markBlock(marks_, view_);
      return Redraw::Screen;
    case keys::kAltU:
      unmarkAll(marks_);
      return Redraw::Screen;
    case '#':
    case '+':
    case '-':
    case 'G':
    case 'g':
      return goToRow({io_, overlay_, promptRow_, view_, sheet.bounds, shown, subject_.colors}, key);
    case keys::kCtrlLeft:
      return narrowColumn(sheet, view_, shown);
    case keys::kCtrlRight:
      return widenColumn(sheet, view_, screenSizeFor(view_));
    case keys::kAltO:
      // The file's widths hide again the columns Alt-H showed, the cursor's among them.
      return passOverHiddenColumn(restoreColumnWidths(sheet, view_, screenSizeFor(view_)), 0);
    case keys::kAltE:
      // The screen has the window's height already.
      if (fitsWindow_) return Redraw::Cursor;
      return switchScreenHeight({view_, sheet, devices_.screen, devices_.mouse,
                                 subject_.mouseButtons != 0, subject_.mouseActive,
                                 subject_.logoText});
    case keys::kCtrlF:
    case keys::kCtrlP:
      return ejectPage();
    case keys::kAltD:
    case keys::kAltP:
      // The dialog leaves its questions on the prompt row; the whole screen brings the
      // sheet back.
      copyOrPrint(
          {io_, overlay_, sheet, marks_, shown, subject_.printer, subject_.colors, devices_.files,
           devices_.devices, lineLengthFor(subject_.showAll), subject_.utf8Locale, fitsWindow_},
          key == keys::kAltD ? CopyKind::Copy : CopyKind::Print);
      return Redraw::Screen;
    case keys::kF1:
      showHelpScreen(overlay_, io_,
                     helpLines(subject_.logoText, subject_.mouseButtons > 0, marks_, sheet,
                               {fitsWindow_, subject_.showAll}));
      return Redraw::Screen;
    case keys::kAltG:
    case keys::kAltJ:
      jumpToShell(overlay_, io_, devices_.shell);
      return Redraw::Screen;
    case keys::kCtrlR:
      // Known to the viewer and does nothing: it must not sound the bell.
      return Redraw::Cursor;
    case keys::kAltH:
      return showHiddenColumns();
    case '/':
    case keys::kAltF:
      return show(askAndFind(findParts(shown)));
    case 'n':
      return show(findAgain(findParts(shown), SearchDirection::Forward));
    case 'N':
      return show(findAgain(findParts(shown), SearchDirection::Backward));
    case keys::kF5:
      return show(goToNamedCell({io_, overlay_, view_, sheet, shown, subject_.colors}));
    case keys::kCtrlHome:
      return goToCell(view_, sheet, shown, sheet.bounds.firstRow, sheet.bounds.firstCol);
    case keys::kCtrlEnd:
      return goToCell(view_, sheet, shown, sheet.bounds.lastRow, sheet.bounds.lastCol);
    default:
      io_.beep();
      return Redraw::Cursor;
  }
}

// Alt-H: the columns the file hides shown again, the cursor kept on the screen; a key the
// viewer does not know for a file that hides none.
Redraw Viewer::showHiddenColumns() {
  bool known = false;
  const Redraw redraw = gridly::showHiddenColumns(subject_.sheet, hiddenByFile_, known);
  if (!known) {
    io_.beep();
    return Redraw::Cursor;
  }
  bringCursorIntoView(view_, subject_.sheet, screenSizeFor(view_));
  return redraw;
}

Redraw Viewer::passOverHiddenColumn(Redraw redraw, int delta) {
  // By default the cursor stays on the column, as the spreadsheet's keys leave it.
  if (!subject_.showAll || screenWidth(subject_.sheet, view_.cursorCol) > 0) return redraw;
  const int leftCol = view_.leftCol;
  moveToColumn(view_, subject_.sheet, layout(), delta);
  return redraw == Redraw::Screen || view_.leftCol != leftCol ? Redraw::Screen : Redraw::Cursor;
}

FindParts Viewer::findParts(const ScreenLayout& shown) {
  return {io_, overlay_, view_, subject_.sheet, shown, subject_.colors, lastFind_};
}

Redraw Viewer::show(Reply reply) {
  if (reply.redraw == Redraw::Screen) clearPromptRowAndOverlay();
  promptRow_ = {};
  if (reply.message) showMessage(std::move(*reply.message));
  // What the prompt row says now must survive the command's end.
  return Redraw::Cursor;
}

Redraw Viewer::ejectPage() {
  if (std::optional<std::string> failure =
          gridly::ejectPage(subject_.printer.port, devices_.devices, devices_.files)) {
    io_.beep();
    showMessage(std::move(*failure));
  }
  return Redraw::Cursor;
}

}  // namespace gridly
