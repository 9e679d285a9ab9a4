// The viewer on a screen that takes its window's size: what it shows to the edges, how
// the commands work over the whole window, and what a resize keeps (the cursor's cell,
// marks, an open question) and ends on (the last size, every key acted on).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_code.h"
#include "support/row_text.h"
#include "support/test_program.h"
#include "viewer/help_text.h"
#include "viewer/top_lines.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

constexpr int kColumnWidth = 10;
constexpr int kSheetColumns = 26;
constexpr int kSheetRows = 200;
const std::string kInfoLine =
    "C:\\DATA\\WIDE.WK1   created 05/17/93 09:05  Min: A1  Max: Z200   and a long tail to "
    "show that the InfoLine reaches past column 80 on a wide screen";

std::string address(int row, int col) {
  return std::string(1, static_cast<char>('A' + col)) + std::to_string(row + 1);
}

// What a cell shows: row * 100 + column, which names it, in the fixed format with 2 places,
// right-aligned in its 10 cells.
std::string shownOf(int row, int col) {
  const std::string number = std::to_string(row * 100 + col) + ".00";
  return std::string(10 - number.size(), ' ') + number;
}

// 200 rows of 26 columns, 10 wide, each cell showing the number that names it (numbers, as
// more labels than a sheet keeps would be needed to show addresses).
void loadWideSheet(TestProgram& t) {
  makeSheet(t.program, kSheetRows, kSheetColumns, kColumnWidth);
  for (int row = 0; row < kSheetRows; ++row) {
    for (int col = 0; col < kSheetColumns; ++col) {
      putNumber(t.program, row, col, row * 100 + col, 0x02, shownOf(row, col));
    }
  }
  t.program.infoLine = kInfoLine;
}

// The StatusLine of a cell: its address, the format and the value after its sign's blank.
std::string statusOf(int row, int col) {
  return address(row, col) + ": fixed  " + std::to_string(row * 100 + col);
}

void fitTo(TestProgram& t, int rows, int columns) {
  t.display.resize(rows, columns);
  t.program.viewer.setFitsWindow(true);
  t.program.viewer.render();
}

// A sheet row as the screen shows it from `leftCol`: the row number in columns 1-4, then
// every column's number in its 10 cells, cut at the right edge.
std::string shownRow(int row, int leftCol, int width) {
  std::string line = padded(std::to_string(row + 1), 4);
  for (int col = leftCol; col < kSheetColumns; ++col) line += shownOf(row, col);
  return padded(line, width);
}

// The column letters from `leftCol`: each letter after 5 blanks of its 10 cells (4 of the
// 8 a column cut to 8 keeps, and so on), as far as the screen reaches.
std::string shownLetters(int leftCol, int width) {
  std::string line(4, ' ');
  for (int col = leftCol; col < kSheetColumns && static_cast<int>(line.size()) < width; ++col) {
    const int room = std::min(kColumnWidth, width - static_cast<int>(line.size()));
    const int indent = room % 2 == 0 ? room / 2 : ((room - 1) / 2 + ((room - 1) / 2) % 2);
    line +=
        padded(std::string(static_cast<size_t>(indent), ' ') + static_cast<char>('A' + col), room);
  }
  return padded(line, width);
}

struct SizeCase {
  const char* name;
  int windowRows, windowColumns;
  int lines, columns;  ///< the screen made
};

class FittedScreenSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FittedScreenSizeTest, FillsTheWindowToItsEdges) {
  const SizeCase& c = GetParam();
  TestProgram t;
  loadWideSheet(t);
  fitTo(t, c.windowRows, c.windowColumns);
  ASSERT_EQ(t.screen.lines(), c.lines);
  ASSERT_EQ(t.screen.columns(), c.columns);
  EXPECT_EQ(t.program.viewer.view().screenRows, c.lines - 4);

  const std::string hint = hintTopLine();
  EXPECT_EQ(t.row(1), hint + std::string(static_cast<size_t>(c.columns - 80), '='));
  EXPECT_EQ(t.row(2), padded("A1: fixed  0", c.columns));
  EXPECT_EQ(t.row(3), shownLetters(0, c.columns));
  for (int row = 0; row < c.lines - 4; ++row) {
    EXPECT_EQ(t.row(4 + row), shownRow(row, 0, c.columns)) << "sheet row " << row + 1;
  }
  EXPECT_EQ(t.row(c.lines), padded(kInfoLine.substr(0, static_cast<size_t>(c.columns)), c.columns));
  // The frame colours reach the right edge and the bottom row; the sheet's cells do not
  // take them.
  for (int col : {1, 80, c.columns}) {
    EXPECT_EQ(t.attr(1, col), kFrame) << col;
    EXPECT_EQ(t.attr(3, col), kFrame) << col;
    EXPECT_EQ(t.attr(c.lines, col), kFrame) << col;
    EXPECT_EQ(t.attr(2, col), kCell) << col;
  }
  EXPECT_EQ(t.attr(c.lines - 1, 4), kFrame);
  EXPECT_EQ(t.attr(c.lines - 1, c.columns), kCell);
  t.screen.present();
  EXPECT_EQ(t.display.lastColumns(), c.columns);
  EXPECT_EQ(t.display.lastLines(), c.lines);
}

const SizeCase kSizeCases[] = {
    {"EightyByTwentyFive", 25, 80, 25, 80},  {"OneThirtyTwoByFortyThree", 43, 132, 43, 132},
    {"TwoHundredBySixty", 60, 200, 60, 200}, {"ASmallerWindowKeepsThePcScreen", 20, 60, 25, 80},
    {"ANarrowTallWindow", 70, 70, 70, 80},
};

INSTANTIATE_TEST_SUITE_P(Windows, FittedScreenSizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FittedScreenTest, WithoutFitTheScreenStaysEightyByTwentyFiveInAWideWindow) {
  TestProgram t;
  loadWideSheet(t);
  t.display.resize(60, 200);
  t.program.viewer.render();
  EXPECT_EQ(t.screen.lines(), 25);
  EXPECT_EQ(t.screen.columns(), 80);
  EXPECT_EQ(t.row(1), hintTopLine());
  EXPECT_EQ(t.row(25), kInfoLine.substr(0, 80));
  press(t.program, keys::kAltE);  // the window's 60 rows offer 50 lines
  EXPECT_EQ(t.screen.lines(), 50);
  EXPECT_EQ(t.screen.columns(), 80);
}

struct MoveCase {
  const char* name;
  std::vector<KeyCode> keys;
  int cursorRow, cursorCol, topRow, leftCol;
};

// On 200 x 60: 56 sheet rows, and columns A to T, T cut to 6 of its 10 cells.
class FittedMovesTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FittedMovesTest, WorkOverTheWholeWindow) {
  const MoveCase& c = GetParam();
  TestProgram t;
  loadWideSheet(t);
  fitTo(t, 60, 200);
  for (KeyCode key : c.keys) press(t.program, key);
  const ViewState& view = t.program.viewer.view();
  EXPECT_EQ(view.cursorRow, c.cursorRow);
  EXPECT_EQ(view.cursorCol, c.cursorCol);
  EXPECT_EQ(view.topRow, c.topRow);
  EXPECT_EQ(view.leftCol, c.leftCol);
  EXPECT_EQ(t.display.beeps(), 0);
  EXPECT_EQ(t.row(2), padded(statusOf(c.cursorRow, c.cursorCol), 200));
}

const MoveCase kMoveCases[] = {
    {"EndIsTheBottomRightOfTheWindow", {keys::kEnd}, 55, 18, 0, 0},
    {"HomeComesBack", {keys::kEnd, keys::kHome}, 0, 0, 0, 0},
    {"PgDnByTheWindowsHeight", {keys::kPgDn}, 56, 0, 56, 0},
    {"PgUpByTheWindowsHeight", {keys::kPgDn, keys::kPgDn, keys::kPgUp}, 56, 0, 56, 0},
    {"DownFromTheBottomRowScrollsOne", {keys::kEnd, keys::kDown}, 56, 18, 1, 0},
    {"RightOntoTheCutColumnScrollsIt", {keys::kEnd, keys::kRight}, 55, 19, 0, 1},
    {"TabByTheWindowsWidth", {keys::kTab}, 0, 20, 0, 20},
    {"ShiftTabByTheWindowsWidth", {keys::kTab, keys::kShiftTab}, 0, 1, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Keys, FittedMovesTest, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FittedScreenTest, AltEDoesNothingAndTheHelpScreenSaysSo) {
  TestProgram t(0, 60);
  loadWideSheet(t);
  fitTo(t, 60, 200);
  const std::vector<ScreenCell> before = t.screen.cells();
  EXPECT_EQ(press(t.program, keys::kAltE), Redraw::Cursor);
  EXPECT_EQ(t.display.beeps(), 0);
  EXPECT_EQ(t.program.viewer.view().screenRows, 56);
  EXPECT_EQ(t.screen.cells(), before);

  const std::vector<std::string> fitted =
      helpLines("", false, t.program.viewer.marks(), t.program.sheet, {true, false});
  const std::vector<std::string> classic =
      helpLines("", false, t.program.viewer.marks(), t.program.sheet, {false, false});
  ASSERT_EQ(fitted.size(), classic.size());
  for (size_t i = 0; i < fitted.size(); ++i) {
    if (classic[i].find("Alt-E") == std::string::npos) {
      EXPECT_EQ(fitted[i], classic[i]);
    } else {
      EXPECT_EQ(classic[i],
                "  Shift-Tab move screen to the left        Alt-E  shift to 43/50 lines (EGA/VGA)");
      EXPECT_EQ(fitted[i],
                "  Shift-Tab move screen to the left        Alt-E  does nothing with /FIT");
    }
  }
}

TEST(FittedScreenTest, AResizeKeepsTheCursorsCellTheTopLeftCellAndTheMarks) {
  TestProgram t;
  loadWideSheet(t);
  fitTo(t, 60, 200);
  press(t.program, keys::kPgDn);  // top row 57, cursor on it
  for (int i = 0; i < 17; ++i) press(t.program, keys::kRight);
  for (int i = 0; i < 50; ++i) press(t.program, keys::kDown);
  press(t.program, keys::kAltB);
  press(t.program, keys::kRight);
  press(t.program, keys::kAltB);  // the block R107:S107
  ViewState& view = t.program.viewer.view();
  ASSERT_EQ(view.cursorRow, 106);
  ASSERT_EQ(view.cursorCol, 18);
  ASSERT_EQ(view.topRow, 56);
  ASSERT_EQ(view.leftCol, 0);

  // Smaller: just far enough for the cursor's cell, S107, to be on the screen, whole.
  t.display.resize(25, 80);
  t.program.viewer.render();
  EXPECT_EQ(view.cursorRow, 106);
  EXPECT_EQ(view.cursorCol, 18);
  EXPECT_EQ(view.topRow, 86);   // S107 on the last sheet row
  EXPECT_EQ(view.leftCol, 12);  // S from column 65 to 74
  EXPECT_EQ(t.row(2), padded("S107: fixed  10618", 80));
  EXPECT_EQ(t.row(24), shownRow(106, 12, 80));
  EXPECT_EQ(t.attr(24, 65), kFrame);  // the cursor
  EXPECT_EQ(t.attr(24, 55), kMark);   // R107, marked
  EXPECT_EQ(t.attr(24, 54), kCell);

  // Larger again: the top-left cell stays, the cursor and the marks with it.
  t.display.resize(43, 132);
  t.program.viewer.render();
  EXPECT_EQ(view.topRow, 86);
  EXPECT_EQ(view.leftCol, 12);
  EXPECT_EQ(t.row(24), shownRow(106, 12, 132));
  EXPECT_EQ(t.attr(24, 65), kFrame);
  EXPECT_EQ(t.attr(24, 55), kMark);
  EXPECT_EQ(t.row(43), padded(kInfoLine, 132));
}

TEST(FittedScreenTest, ABurstOfResizesEndsOnTheLastSizeWithEveryKeyActedOn) {
  TestProgram t;
  loadWideSheet(t);
  t.program.viewer.setFitsWindow(true);
  const int sizes[][2] = {{60, 200}, {25, 80}, {43, 132}, {30, 90}, {100, 300}};
  for (int i = 0; i < 50; ++i) {
    const int* size = sizes[i % 5];
    t.input.meanwhile([&t, size] { t.display.resize(size[0], size[1]); });
    if (i % 2 == 0) t.input.keyCode(keys::kDown);
    if (i % 5 == 0) t.input.keyCode(keys::kRight);
  }
  t.input.meanwhile([&t] { t.display.resize(43, 132); });
  t.input.keyCode(keys::kCtrlR);  // a key after the last resize, so that the loop renders
  runViewer(t.program);           // then Esc, when the script is used up
  const ViewState& view = t.program.viewer.view();
  EXPECT_EQ(view.cursorRow, 25);
  EXPECT_EQ(view.cursorCol, 10);
  EXPECT_EQ(t.screen.lines(), 43);
  EXPECT_EQ(t.screen.columns(), 132);
  EXPECT_EQ(t.display.lastLines(), 43);
  EXPECT_EQ(t.display.lastColumns(), 132);
  EXPECT_EQ(t.row(2), padded("K26: fixed  2510", 132));
  EXPECT_EQ(t.display.beeps(), 0);
}

// The frames presented while a question was open, with the screen's size at each.
struct Shown {
  int lines, columns;
  std::string promptRow;
};

TEST(FittedScreenTest, AGotoQuestionStaysOpenOnTheNewPromptRow) {
  TestProgram t;
  loadWideSheet(t);
  fitTo(t, 25, 80);
  std::vector<Shown> shown;
  t.input.keyCode('#').type("1");
  t.input.meanwhile([&t] { t.display.resize(43, 132); });
  t.input.meanwhile([&] {
    shown.push_back({t.screen.lines(), t.screen.columns(), t.row(t.screen.lines())});
  });
  t.input.type("50\r");
  runViewer(t.program);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].lines, 43);
  EXPECT_EQ(shown[0].columns, 132);
  EXPECT_EQ(shown[0].promptRow, padded("Go to which row? 1", 132));
  // Row 150 is off the screen: it became the top row.
  EXPECT_EQ(t.program.viewer.view().cursorRow, 149);
  EXPECT_EQ(t.program.viewer.view().topRow, 149);
}

TEST(FittedScreenTest, ThePointerStaysOnAnAnswersFieldWhereverTheResizePutsIt) {
  TestProgram t(2);
  useMouse(t);
  loadWideSheet(t);
  fitTo(t, 25, 80);
  int row = 0, col = 0;
  t.input.keyCode('#').type("7");
  t.input.meanwhile([&t] { t.display.resize(43, 132); });
  t.input.meanwhile([] {});  // the editor waits once more on the new screen
  t.input.move(10, 50);      // anywhere: the pointer stays on the field's five cells
  t.input.meanwhile([&] { t.mouse.readMousePosition(row, col); });
  t.input.click(12, 100);  // a click ends the answer as Enter does
  runViewer(t.program);
  EXPECT_EQ(row, 43);
  EXPECT_EQ(col, 22);
  EXPECT_EQ(t.program.viewer.view().cursorRow, 6);
  // Afterwards the pointer reaches the whole of the larger screen again.
  t.mouse.moveMouse(43, 132);
  t.mouse.readMousePosition(row, col);
  EXPECT_EQ(row, 43);
  EXPECT_EQ(col, 132);
}

TEST(FittedScreenTest, TheCopyQuestionStaysOpenAndTheScreenCopyIsTheWindowsLastScreen) {
  TestProgram t;
  loadWideSheet(t);
  fitTo(t, 25, 80);
  std::vector<Shown> shown;
  const auto look = [&] {
    shown.push_back({t.screen.lines(), t.screen.columns(), t.row(t.screen.lines())});
  };
  t.input.keyCode(keys::kAltD);
  t.input.meanwhile([&t] { t.display.resize(60, 200); });
  t.input.meanwhile(look);
  t.input.type("s").type("SCR");
  t.input.meanwhile([&t] { t.display.resize(43, 132); });
  t.input.meanwhile(look);
  t.input.type("EEN.TXT\r");
  runViewer(t.program);

  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].columns, 200);
  EXPECT_EQ(shown[0].promptRow, padded("COPY <F>ile or <S>creen (F, S, or Esc)? ", 200));
  EXPECT_EQ(shown[1].lines, 43);
  EXPECT_EQ(shown[1].promptRow.substr(0, 34), "Enter file name to write to? SCR  ");

  // The screen of 132 x 43: rows 1-39, columns A-M (M cut at the edge), each row a line as
  // wide as the window.
  std::string expected;
  for (int row = 0; row < 39; ++row) {
    std::string line;
    for (int col = 0; col <= 12; ++col) line += shownOf(row, col);
    expected += padded(line, 132) + "\r\n";
  }
  EXPECT_EQ(t.files.contents("C:\\SCREEN.TXT"), expected);
}

TEST(FittedScreenTest, TheMouseReachesFarColumnsAndTheLastRow) {
  TestProgram t(2);
  useMouse(t);
  loadWideSheet(t);
  fitTo(t, 60, 200);
  const ViewState& view = t.program.viewer.view();
  t.input.click(10, 190);  // in column S (screen columns 185-194) of sheet row 7
  runViewer(t.program);
  EXPECT_EQ(view.cursorRow, 6);
  EXPECT_EQ(view.cursorCol, 18);
  EXPECT_EQ(view.leftCol, 0);

  t.input.click(1, 150);   // the TopLine's filler: no key
  t.input.click(59, 196);  // T, cut at the edge, on the last sheet row: scrolled into view
  runViewer(t.program);
  EXPECT_EQ(view.cursorRow, 55);
  EXPECT_EQ(view.cursorCol, 19);
  EXPECT_EQ(view.leftCol, 1);
  EXPECT_EQ(t.display.beeps(), 0);
}

}  // namespace
}  // namespace gridly
