#include "viewer/line_editor.h"

#include <algorithm>

#include "platform/mouse_driver.h"
#include "viewer/viewer_io.h"

namespace gridly {

namespace {

// The mouse driver counts 8 pixels a text cell; the middle of a cell keeps the pointer on
// it whichever way the driver rounds.
int cellMiddlePixel(int cell) {
  return cell * 8 - 4;
}

// The edit cursor shows the field's colours swapped. The background can only be one of
// the eight plain colours, so a bright or blinking foreground gives its plain colour, and
// the cursor never blinks.
uint8_t cursorAttr(ColorPair colors) {
  return makeAttr(colors.background & 0x0F, colors.foreground & 0x07);
}

// A character that goes into the field: printable ASCII, and every code of the code page
// above it, whose letters (é, ü, ñ, ...) belong in a file name as much as a-z do. 127 is
// no character the keyboard gives (its byte is Backspace), and 1-31 are keys.
bool isTypedCharacter(KeyCode key) {
  return (key >= 32 && key <= 126) || (key >= 128 && key <= 255);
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
  } else if (isTypedCharacter(key)) {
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

OpenField openField(int col, int row, const std::string& text, int maxLen, ColorPair colors) {
  OpenField field;
  field.col = col;
  field.row = row;
  field.colors = colors;
  field.initial = text;
  if (maxLen < 1) return field;
  field.edit.text = text.substr(0, static_cast<size_t>(maxLen));
  field.edit.text.resize(static_cast<size_t>(maxLen), ' ');
  field.edit.pos = std::min(static_cast<int>(text.size()), maxLen - 1) + 1;
  return field;
}

bool followPointer(OpenField& field, int pointerCol) {
  const int lastCol = field.col + static_cast<int>(field.edit.text.size()) - 1;
  const int col = std::clamp(pointerCol, field.col, lastCol);
  if (col == field.cursorCol()) return false;
  field.edit.pos = col - field.col + 1;
  return true;
}

void fitFieldToWidth(OpenField& field, int oldColumns, int newColumns) {
  const int length = static_cast<int>(field.edit.text.size());
  if (length == 0) return;
  const int lastCol = field.col + length - 1;
  if (lastCol < oldColumns && lastCol <= newColumns) return;
  const int fitted = std::max(newColumns - field.col + 1, 1);
  field.edit.text.resize(static_cast<size_t>(fitted), ' ');
  field.edit.pos = std::min(field.edit.pos, fitted);
}

std::string enteredText(const EditField& field) {
  const size_t end = field.text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : field.text.substr(0, end + 1);
}

void renderField(const OpenField& field, TextScreen& screen) {
  if (field.edit.text.empty()) return;
  screen.setColors(field.colors);
  screen.setCursor(field.row, field.col);
  screen.writeText(field.edit.text, false);
  // The terminal's own cursor waits on the edit cursor rather than somewhere after it.
  const int col = field.cursorCol();
  if (field.editing) {
    const char ch = field.edit.text[static_cast<size_t>(field.edit.pos - 1)];
    screen.putTextAttr(std::string(1, ch), field.row, col, cursorAttr(field.colors));
  }
  screen.setCursor(field.row, col);
}

std::string editLine(ViewerIo& io, OpenField& field) {
  field.editing = true;
  field.escaped = false;
  if (field.edit.text.empty()) {
    field.editing = false;
    return field.initial;
  }
  MouseDriver& mouse = io.mouse();
  const bool withMouse = io.mouseFound();
  // Keyboard moves take the pointer along, so that it never stands beside the cursor.
  const auto pointerToCursor = [&] {
    if (withMouse) mouse.moveMouse(field.row, field.cursorCol());
  };

  // The pointer is kept on the field's cells, on the row the field stands on.
  int confinedRow = field.row;
  size_t confinedLength = field.edit.text.size();
  const auto confinePointer = [&] {
    confinedRow = field.row;
    confinedLength = field.edit.text.size();
    const int lastCol = field.col + static_cast<int>(confinedLength) - 1;
    mouse.setMouseLimits(cellMiddlePixel(field.col), cellMiddlePixel(field.row),
                         cellMiddlePixel(lastCol), cellMiddlePixel(field.row));
  };

  int pointerRow = 1;
  int pointerCol = 1;
  if (withMouse) {
    mouse.readMousePosition(pointerRow, pointerCol);
    mouse.hideMouse();
    confinePointer();
    mouse.moveMouse(field.row, field.col);
    int left = 0;
    int right = 0;
    mouse.readMousePresses(left, right);  // a press made before the field opened ends nothing
  }
  pointerToCursor();

  std::string result;
  for (;;) {
    std::string keyText = io.readKey();
    if (keyText.empty() && withMouse) {
      int row = 0;
      int col = 0;
      mouse.readMousePosition(row, col);
      // The field stays on its row; a pointer that a driver lets stray is taken to the
      // nearest field cell.
      if (followPointer(field, col)) pointerToCursor();
      int left = 0;
      int right = 0;
      mouse.readMousePresses(left, right);
      if (left + right > 0) keyText.push_back('\r');  // a click takes the field as Enter
    }

    const KeyCode key = keyCode(keyText);
    if (key == keys::kNone) {
      io.waitForInput(-1);
      // The render before the wait may have put the field on another row, or made it
      // shorter or longer (the window was resized): the pointer goes along with it.
      if (withMouse && (field.row != confinedRow || field.edit.text.size() != confinedLength)) {
        confinePointer();
        pointerToCursor();
      }
      continue;
    }
    const EditStep step = applyEditKey(field.edit, key);
    if (step.end == EditStep::End::Enter) {
      result = enteredText(field.edit);
      break;
    }
    if (step.end == EditStep::End::Escape) {
      result = field.initial;
      field.escaped = true;
      break;
    }
    if (step.rewrite || step.cursorMoved) pointerToCursor();
  }

  field.editing = false;
  if (withMouse) {
    // The whole screen as it is now, not only its top 80 x 25.
    const TextScreen& screen = io.screen();
    mouse.setScreenSize(screen.lines(), screen.columns());
    mouse.moveMouse(pointerRow, pointerCol);
    mouse.showMouse();
  }
  return result;
}

}  // namespace gridly
