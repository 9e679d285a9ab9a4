#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_code.h"
#include "support/test_program.h"
#include "viewer/command_sheet.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

struct GotoCase {
  const char* name;
  KeyCode key;
  std::string typed;  ///< keys for the answer field; "\r" ends it, "\x1B" leaves it
  int cursorRow;      ///< afterwards; the cursor starts on row 5 (shown as 6), top row 0
  int topRow;
};

// The sheet has rows 0-99; the screen shows rows 0-20.
const GotoCase kGotoCases[] = {
    {"PlusThree", '+', "3\r", 8, 0},
    {"PlusPastTheEndStopsOnTheLastRow", '+', "500\r", 99, 99},
    {"MinusTwo", '-', "2\r", 3, 0},
    {"MinusPastTheTopStopsOnTheFirstRow", '-', "500\r", 0, 0},
    {"PlusANegativeNumberGoesUp", '+', "-2\r", 3, 0},
    {"MinusANegativeNumberGoesDown", '-', "-30\r", 35, 35},
    {"GOneIsTheFirstRow", 'G', "1\r", 0, 0},
    {"LowerCaseG", 'g', "1\r", 0, 0},
    {"HashOffTheScreenBecomesTheTopRow", '#', "50\r", 49, 49},
    {"TheLastRow", 'G', "100\r", 99, 99},
    {"RowZeroLeavesTheCursor", 'G', "0\r", 5, 0},
    {"BeyondTheLastRowLeavesTheCursor", 'G', "101\r", 5, 0},
    {"EscLeavesTheCursor", 'G', "12\x1B", 5, 0},
    {"AnEmptyAnswerLeavesTheCursor", '+', "\r", 5, 0},
    {"NotANumberReadsAsZero", 'G', "abc\r", 5, 0},
    {"PlusNotANumberStays", '+', "x\r", 5, 0},
    {"BlanksAreIgnored", 'G', "1 2\r", 11, 0},
    {"AnExplicitPlusSign", 'G', "+7\r", 6, 0},
    {"ReadingStopsAtALetter", 'G', "12x4\r", 11, 0},
    {"HalfRoundsDownToEven", 'G', "2.5\r", 1, 0},
    {"HalfRoundsUpToEven", 'G', "3.5\r", 3, 0},
    {"BelowHalfRoundsDown", 'G', "7.49\r", 6, 0},
    {"AnExponent", 'G', "1E1\r", 9, 0},
    {"ANegativeExponentInD", 'G', "15d-1\r", 1, 0},
    {"TooLargeForSixteenBitsGoesNowhere", 'G', "99999\r", 5, 0},
    {"PlusTooLargeGoesToTheLastRow", '+', "99999\r", 99, 99},
    {"MinusTooLargeGoesToTheFirstRow", '-', "99999\r", 0, 0},
    {"AHugeExponent", 'G', "1E999\r", 5, 0},
    {"OnlyFiveCharactersAreTaken", 'G', "123456\r", 5, 0},
};

class GotoTest : public ::testing::TestWithParam<GotoCase> {};

TEST_P(GotoTest, MovesTheCursorToTheRowAsked) {
  const GotoCase& c = GetParam();
  TestProgram t;
  loadCommandSheet(t, 100, 8);
  t.program.viewer.view().cursorRow = 5;
  redrawWhole(t.program);
  t.input.type(c.typed);
  const Redraw redraw = press(t.program, c.key);
  const ViewState& view = t.program.viewer.view();
  EXPECT_EQ(view.cursorRow, c.cursorRow);
  EXPECT_EQ(view.topRow, c.topRow);
  EXPECT_EQ(view.cursorCol, 0);
  EXPECT_EQ(view.leftCol, 0);
  const bool redrawn = c.topRow != 0;
  EXPECT_EQ(redraw == Redraw::Screen, redrawn);
  EXPECT_EQ(t.row(25), screenRow(t.program.infoLine));
  EXPECT_EQ(t.attr(25, 1), t.program.colors.frameAttr);
  EXPECT_EQ(t.attr(25, 80), t.program.colors.frameAttr);
  EXPECT_EQ(t.display.beeps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, GotoTest, ::testing::ValuesIn(kGotoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GotoScreenTest, OnTheScreenOnlyTheCursorMoves) {
  TestProgram t;
  loadCommandSheet(t, 100, 8);
  t.program.viewer.view().cursorRow = 5;
  redrawWhole(t.program);
  const ColorScheme& colors = t.program.colors;
  ASSERT_EQ(t.attr(4 + 5, 5), colors.frameAttr);
  t.input.type("9\r");
  press(t.program, 'G');
  EXPECT_EQ(t.attr(4 + 5, 5), colors.cellAttr);
  EXPECT_EQ(t.attr(4 + 8, 5), colors.frameAttr);
  EXPECT_EQ(t.row(2).substr(0, 8), "A9: 'R9 ");
  // The prompt's colours stay until the next full redraw.
  EXPECT_EQ(t.screen.currentAttr(), colors.frameAttr);
}

TEST(GotoScreenTest, APromptShortInfoLineCoversThePrompt) {
  TestProgram t;
  loadCommandSheet(t, 100, 8);
  t.program.infoLine = "X";
  redrawWhole(t.program);
  t.input.type("3\r");
  press(t.program, 'G');
  EXPECT_EQ(t.row(25), screenRow("X"));
}

struct PromptCase {
  KeyCode key;
  std::string prompt;
};

TEST(GotoScreenTest, ThePromptAndTheFieldOnTheInfoLineRow) {
  const PromptCase cases[] = {{'+', "Number of rows? "},
                              {'-', "Number of rows? "},
                              {'G', "Go to which row? "},
                              {'g', "Go to which row? "},
                              {'#', "Go to which row? "}};
  for (const PromptCase& c : cases) {
    TestProgram t(0, 50);
    t.screen.setTextLines(50);
    t.program.viewer.view().screenRows = 46;
    loadCommandSheet(t, 100, 8);
    t.input.type("42").pause(1).type("\r");
    press(t.program, c.key);
    // The editor waited during the pause, and every wait shows the screen.
    const std::vector<ScreenCell>& cells = t.display.lastCells();
    ASSERT_EQ(cells.size(), 50u * 80u);
    std::string shown;
    for (int col = 0; col < 80; ++col) shown.push_back(static_cast<char>(cells[49 * 80 + col].ch));
    std::string expected = c.prompt;
    expected.resize(17, ' ');
    EXPECT_EQ(shown, screenRow(expected + "42")) << c.prompt;
  }
}

}  // namespace
}  // namespace gridly
