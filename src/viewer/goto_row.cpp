#include <algorithm>
#include <cmath>
#include <string>

#include "platform/text_screen.h"
#include "startup/program.h"
#include "viewer/line_editor.h"
#include "viewer/screen_drawing.h"
#include "viewer/screen_layout.h"
#include "viewer/status_line.h"
#include "viewer/viewer_commands.h"

namespace gridly {

namespace {

constexpr int kAnswerCol = 18;
constexpr int kAnswerLength = 5;
// Keeps a run of exponent digits from overflowing; any such power of ten is out of range.
constexpr int kLargestExponent = 9999;

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// The answer as a number, read the way BASIC reads one: blanks anywhere are ignored, then
// an optional sign, digits, an optional point and fraction and an optional exponent (E or
// D); the first other character ends the number, and no digits at all read as 0.
double readNumber(const std::string& answer) {
  std::string s;
  for (char ch : answer) {
    if (ch != ' ') s.push_back(ch);
  }
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  double mantissa = 0;
  int scale = 0;
  bool anyDigit = false;
  for (; i < s.size() && isDigit(s[i]); ++i, anyDigit = true)
    mantissa = mantissa * 10 + (s[i] - '0');
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && isDigit(s[i]); ++i, anyDigit = true) {
      mantissa = mantissa * 10 + (s[i] - '0');
      --scale;
    }
  }
  if (!anyDigit) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    int exponent = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
      exponent = std::min(exponent * 10 + (s[i] - '0'), kLargestExponent);
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  const double value = mantissa * std::pow(10.0, scale);
  return negative ? -value : value;
}

// Rounded to the nearest whole number, halves to the even one. A number beyond the 16-bit
// range (five digits can make one) counts as the nearest 16-bit value: "+" and "-" then go
// to the last or first row, a goto finds no such row.
int toRowCount(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(value, -32768.0, 32767.0)));
}

}  // namespace

void goToRow(Program& program, KeyCode key) {
  const bool relative = key == '+' || key == '-';
  if (!relative && key != '#' && key != 'G' && key != 'g') return;
  TextScreen& screen = program.screen;
  ViewState& view = program.view;
  const SheetBounds& bounds = program.sheet.bounds;
  const ColorPair frame = program.colors.framePair;
  const int promptRow = layout::promptRow(view);

  screen.setColors(frame);
  screen.setCursor(promptRow, 1);
  screen.clearToLineEnd();
  screen.writeText(relative ? "Number of rows? " : "Go to which row? ", false);
  const std::string answer = editLine(program, kAnswerCol, promptRow, "", kAnswerLength,
                                      frame.foreground, frame.background);

  if (!answer.empty()) {
    const int n = toRowCount(readNumber(answer));
    int target = n - 1;  // the user counts rows from 1
    if (key == '+') target = std::min(view.cursorRow + n, static_cast<int>(bounds.lastRow));
    if (key == '-') target = std::max(view.cursorRow - n, static_cast<int>(bounds.firstRow));
    if (target >= bounds.firstRow && target <= bounds.lastRow) view.cursorRow = target;
  }

  if (view.cursorRow >= view.topRow && view.cursorRow <= view.bottomRow) {
    showCursorCell(program);
    // The whole row, so that no part of a longer prompt stays behind a short InfoLine.
    std::string info = program.infoLine.substr(0, TextScreen::kColumns);
    info.resize(TextScreen::kColumns, ' ');
    screen.putTextAttr(info, promptRow, 1, program.colors.frameAttr);
  } else {
    view.topRow = view.cursorRow;
    drawScreen(program);
  }
}

}  // namespace gridly
