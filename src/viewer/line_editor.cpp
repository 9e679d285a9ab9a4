#include "viewer/line_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/key_code.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"
#include "startup/program.h"

namespace gridly {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// A wait of 0 tenths stands for 100 minutes.
constexpr double kLongestWaitSeconds = 6000.0;

bool mousePresent(const Program& program) {
  return program.mouseButtons != 0;
}

// The mouse driver counts 8 pixels a text cell; the middle of a cell keeps the pointer on
// it whichever way the driver rounds.
int cellMiddlePixel(int cell) {
  return cell * 8 - 4;
}

// The edit cursor shows the field's colours swapped. The background can only be one of
// the eight plain colours, so a bright or blinking foreground gives its plain colour, and
// the cursor never blinks.
uint8_t cursorAttr(int fg, int bg) {
  return makeAttr(bg & 0x0F, fg & 0x07);
}

void writeFieldAt(Program& program, int col, int row, const std::string& field, int fg, int bg) {
  program.screen.setColors(fg, bg);
  program.screen.setCursor(row, col);
  program.screen.writeText(field, false);
}

std::string withoutTrailingBlanks(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

void deleteCharAt(std::string& text, int pos) {
  if (pos < 1 || pos > static_cast<int>(text.size())) return;
  text.erase(static_cast<size_t>(pos - 1), 1);
  text.push_back(' ');
}

void insertBlankAt(std::string& text, int pos) {
  if (pos < 1 || pos > static_cast<int>(text.size())) return;
  text.insert(static_cast<size_t>(pos - 1), 1, ' ');
  text.pop_back();
}

EditStep applyEditKey(EditField& field, KeyCode key) {
  EditStep step;
  const int length = static_cast<int>(field.text.size());
  const int p = field.pos;
  if (key == keys::kEnter) {
    step.end = EditStep::End::Enter;
  } else if (key == keys::kEscape) {
    step.end = EditStep::End::Escape;
  } else if (key == keys::kBackspace) {
    if (p > 1) {
      deleteCharAt(field.text, p - 1);
      --field.pos;
      step.rewrite = step.cursorMoved = true;
    }
  } else if (key >= 32 && key <= 126) {
    if (p >= 1 && p <= length) {
      if (field.insertMode) insertBlankAt(field.text, p);
      field.text[static_cast<size_t>(p - 1)] = static_cast<char>(key);
      step.rewrite = true;
      if (p < length) {
        ++field.pos;
        step.cursorMoved = true;
      }
    }
  } else if (key == keys::kLeft) {
    if (p > 1) {
      --field.pos;
      step.cursorMoved = true;
    }
  } else if (key == keys::kRight) {
    if (p < length) {
      ++field.pos;
      step.cursorMoved = true;
    }
  } else if (key == keys::kIns) {
    field.insertMode = !field.insertMode;
  } else if (key == keys::kDel) {
    deleteCharAt(field.text, p);
    step.rewrite = true;
  }
  return step;
}

void showEditCursor(Program& program, int col, int row, int fg, int bg) {
  LineEditorState& state = program.editor;
  TextScreen& screen = program.screen;
  if (col == state.editCursorCol && row == state.editCursorRow) return;
  if (col >= 1 && state.editCursorCol != 0) {
    // The character may have changed under the cursor; only its colours go back.
    screen.fillAttr(state.editCursorRow, state.editCursorCol, state.editCursorRow,
                    state.editCursorCol, state.editCursorAttr);
    state.editCursorCol = col;
    state.editCursorRow = row;
  } else {
    state.editCursorCol = std::abs(col);
    state.editCursorRow = std::abs(row);
    if (state.editCursorCol == 0) return;
  }
  const int cursorRow = state.editCursorRow;
  const int cursorCol = state.editCursorCol;
  state.editCursorAttr = screen.readScreenAttr(cursorRow, cursorCol);
  const char ch = static_cast<char>(screen.readScreenChar(cursorRow, cursorCol));
  screen.putTextAttr(std::string(1, ch), cursorRow, cursorCol, cursorAttr(fg, bg));
  if (mousePresent(program)) program.mouse.moveMouse(cursorRow, cursorCol);
  screen.setColors(fg, bg);
  // The terminal's own cursor waits on the edit cursor rather than somewhere after it.
  screen.setCursor(cursorRow, cursorCol);
}

std::string editLine(Program& program, int col, int row, const std::string& text, int maxLen,
                     int fg, int bg) {
  if (maxLen < 1) return text;
  MouseDriver& mouse = program.mouse;
  const bool withMouse = mousePresent(program);

  int pointerRow = 1;
  int pointerCol = 1;
  if (withMouse) {
    mouse.readMousePosition(pointerRow, pointerCol);
    mouse.hideMouse();
  }

  EditField field;
  field.text = text.substr(0, static_cast<size_t>(maxLen));
  field.text.resize(static_cast<size_t>(maxLen), ' ');
  const int lastCol = col + maxLen - 1;
  // Just after the initial text, but never past the field.
  field.pos = std::min(static_cast<int>(text.size()), maxLen - 1) + 1;
  const auto cursorCol = [&] { return col + field.pos - 1; };
  writeFieldAt(program, col, row, field.text, fg, bg);

  if (withMouse) {
    mouse.setMouseLimits(cellMiddlePixel(col), cellMiddlePixel(row), cellMiddlePixel(lastCol),
                         cellMiddlePixel(row));
    mouse.moveMouse(row, col);
    int left = 0;
    int right = 0;
    mouse.readMousePresses(left, right);
  }
  showEditCursor(program, -cursorCol(), -row, fg, bg);

  std::string result;
  for (;;) {
    std::string keyText = program.keyboard.readKey();
    if (keyText.empty() && withMouse) {
      int pr = 0;
      int pc = 0;
      mouse.readMousePosition(pr, pc);
      // The field stays on its row; a pointer that a driver lets stray is taken to the
      // nearest field cell.
      pc = std::clamp(pc, col, lastCol);
      if (pc != cursorCol()) {
        field.pos = pc - col + 1;
        showEditCursor(program, cursorCol(), row, fg, bg);
      }
      int left = 0;
      int right = 0;
      mouse.readMousePresses(left, right);
      if (left + right > 0) keyText = "\r";
    }

    const KeyCode key = keyCode(keyText);
    if (key == keys::kNone) {
      program.keyboard.waitForInput(-1);
      continue;
    }
    const EditStep step = applyEditKey(field, key);
    if (step.end == EditStep::End::Enter) {
      result = withoutTrailingBlanks(field.text);
      break;
    }
    if (step.end == EditStep::End::Escape) {
      result = text;
      break;
    }
    if (step.rewrite) writeFieldAt(program, col, row, field.text, fg, bg);
    if (step.cursorMoved) {
      showEditCursor(program, cursorCol(), row, fg, bg);
    } else if (step.rewrite) {
      // The rewrite painted the field's colours over the cursor, which stays where it is:
      // it is drawn anew, so that the user still sees where the next key goes.
      showEditCursor(program, -cursorCol(), -row, fg, bg);
    }
  }

  LineEditorState& state = program.editor;
  if (state.editCursorCol != 0) {
    program.screen.fillAttr(state.editCursorRow, state.editCursorCol, state.editCursorRow,
                            state.editCursorCol, makeAttr(fg, bg));
  }
  if (withMouse) {
    // The whole screen of the current height, not only its top 25 lines.
    mouse.setMouseLimits(0, 0, TextScreen::kColumns * 8 - 1, program.screen.lines() * 8 - 1);
    mouse.moveMouse(pointerRow, pointerCol);
    mouse.showMouse();
  }
  return result;
}

std::string waitForKey(Program& program, int tenths) {
  Keyboard& keyboard = program.keyboard;
  while (!keyboard.readKey().empty()) {
  }
  const double start = program.clock.secondsSinceMidnight();
  const double limit = tenths == 0 ? kLongestWaitSeconds : tenths / 10.0;
  for (;;) {
    std::string key = keyboard.readKey();
    if (key.empty() && mousePresent(program)) {
      int left = 0;
      int right = 0;
      program.mouse.readMousePresses(left, right);
      if (left + right > 0) key = "X";
    }
    if (!key.empty()) return key;
    double elapsed = program.clock.secondsSinceMidnight() - start;
    // A wait that runs over midnight still ends on time.
    if (elapsed < 0) elapsed += kSecondsPerDay;
    const double remaining = limit - elapsed;
    if (remaining <= 0) return {};
    keyboard.waitForInput(static_cast<int>(std::ceil(remaining * 1000.0)));
  }
}

}  // namespace gridly
