#include "viewer/goto_row.h"

#include <algorithm>
#include <cmath>

#include "format/serial_day.h"
#include "sheet/cell_record.h"
#include "viewer/color_scheme.h"
#include "viewer/line_editor.h"
#include "viewer/prompt_row.h"
#include "viewer/screen_layout.h"
#include "viewer/view_state.h"

namespace gridly {

namespace {

constexpr int kAnswerCol = 18;
constexpr int kAnswerLength = 5;
// Keeps a run of exponent digits from overflowing; any such power of ten is out of range.
constexpr int kLargestExponent = 9999;

bool isDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// Rounded to the nearest whole number, halves to the even one. A number beyond the 16-bit
// range (five digits can make one) counts as the nearest 16-bit value: "+" and "-" then go
// to the last or first row, a goto finds no such row.
int toRowCount(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(roundHalfEven(std::clamp(value, -32768.0, 32767.0)));
}

}  // namespace

std::optional<GotoKind> gotoKindOf(KeyCode key) {
  switch (key) {
    case '#':
    case 'G':
    case 'g':
      return GotoKind::Row;
    case '+':
      return GotoKind::RowsDown;
    case '-':
      return GotoKind::RowsUp;
    default:
      return std::nullopt;
  }
}

std::string_view gotoQuestion(GotoKind kind) {
  return kind == GotoKind::Row ? "Go to which row? " : "Number of rows? ";
}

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

std::optional<int> gotoTarget(GotoKind kind, const std::string& answer, int cursorRow,
                              const SheetBounds& bounds) {
  if (answer.empty()) return std::nullopt;
  const int n = toRowCount(readNumber(answer));
  int target = n - 1;  // the user counts rows from 1
  if (kind == GotoKind::RowsDown)
    target = std::min(cursorRow + n, static_cast<int>(bounds.lastRow));
  if (kind == GotoKind::RowsUp) target = std::max(cursorRow - n, static_cast<int>(bounds.firstRow));
  if (target < bounds.firstRow || target > bounds.lastRow) return std::nullopt;
  return target;
}

Redraw goToRow(const GotoParts& parts, KeyCode key) {
  const std::optional<GotoKind> kind = gotoKindOf(key);
  if (!kind) return Redraw::Cursor;
  ViewState& view = parts.view;
  const int promptRow = parts.shown.promptRow();

  PromptLine& question = parts.overlay.emplace<PromptLine>();
  question.text = std::string(gotoQuestion(*kind));
  question.question = true;
  OpenField& field = question.field.emplace(
      openField(kAnswerCol, promptRow, "", kAnswerLength, parts.colors.framePair));
  const std::string answer = editLine(parts.io, field);
  const int answerCursorCol = field.cursorCol();
  parts.overlay = std::monostate{};

  if (const std::optional<int> target = gotoTarget(*kind, answer, view.cursorRow, parts.bounds)) {
    view.cursorRow = *target;
  }
  if (parts.shown.showsRow(view.cursorRow)) {
    // The InfoLine is back over the question; the terminal's cursor stays where the
    // answer left it, and the console in the prompt's colours, until a whole redraw.
    parts.promptRow = PromptRowState{std::nullopt, answerCursorCol};
    return Redraw::Cursor;
  }
  view.topRow = view.cursorRow;
  return Redraw::Screen;
}

}  // namespace gridly
