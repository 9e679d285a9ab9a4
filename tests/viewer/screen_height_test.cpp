#include <gtest/gtest.h>

#include <string>

#include "support/test_program.h"
#include "viewer/command_sheet.h"
#include "viewer/screen_height.h"
#include "viewer/top_lines.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

// A program as start-up leaves it with a mouse: pointer shown on row 7, column 33, the
// key-bar TopLine, the logo loaded.
void startWithMouse(TestProgram& t) {
  t.program.mouseButtons = t.mouse.detectMouse();
  t.program.mouseActive = true;
  t.program.viewer.view().topLineInUse = TopLineChoice::KeyBar;
  t.program.logoText = "\x80\x81\x82";
  t.mouse.moveMouse(7, 33);
  t.mouse.showMouse();
}

struct HeightCase {
  const char* name;
  int displayRows;
  int sheetRows;  ///< after the first Alt-E
};

TEST(ScreenHeightTest, TogglesBetweenTwentyFiveLinesAndTheTallest) {
  const HeightCase cases[] = {{"VGA", 50, 46}, {"EGA", 43, 39}};
  for (const HeightCase& c : cases) {
    TestProgram t(2, c.displayRows);
    startWithMouse(t);
    loadCommandSheet(t, 60, 8);
    const int lines = c.sheetRows + 4;

    press(t.program, keys::kAltE);
    EXPECT_EQ(t.program.viewer.view().screenRows, c.sheetRows) << c.name;
    EXPECT_EQ(t.screen.lines(), lines) << c.name;
    EXPECT_FALSE(t.program.mouseActive) << c.name;
    EXPECT_FALSE(t.mouse.pointerVisible()) << c.name;
    EXPECT_EQ(t.program.viewer.view().topLineInUse, TopLineChoice::Hint) << c.name;
    EXPECT_EQ(t.program.logoText, "") << c.name;
    EXPECT_EQ(t.row(1), screenRow(hintTopLine())) << c.name;
    EXPECT_EQ(t.row(lines), screenRow(t.program.infoLine)) << c.name;
    EXPECT_EQ(t.row(lines - 1).substr(0, 4), std::to_string(c.sheetRows) + "  ") << c.name;
    // The pointer can reach every line of the tall screen.
    t.mouse.moveMouse(lines, 80);
    int row = 0, col = 0;
    t.mouse.readMousePosition(row, col);
    EXPECT_EQ(row, lines) << c.name;

    press(t.program, keys::kAltE);
    EXPECT_EQ(t.program.viewer.view().screenRows, 21) << c.name;
    EXPECT_EQ(t.screen.lines(), 25) << c.name;
    EXPECT_TRUE(t.program.mouseActive) << c.name;
    EXPECT_TRUE(t.mouse.pointerVisible()) << c.name;
    EXPECT_EQ(t.program.viewer.view().topLineInUse, TopLineChoice::KeyBar) << c.name;
    EXPECT_EQ(t.row(1), screenRow(keyBarTopLine())) << c.name;
    EXPECT_EQ(t.row(25), screenRow(t.program.infoLine)) << c.name;
    t.mouse.readMousePosition(row, col);
    EXPECT_EQ(row, 7) << c.name;  // back where it was before the tall screen
    EXPECT_EQ(col, 33) << c.name;
    EXPECT_EQ(t.program.logoText, "") << c.name;
  }
}

TEST(ScreenHeightTest, BackToTwentyFiveLinesTheCursorStaysOnTheScreen) {
  struct Case {
    int cursorRow;  ///< on the tall screen, which starts at row 1
    int topRow;     ///< after the switch back
  };
  const Case cases[] = {{45, 25}, {21, 1}, {20, 0}, {3, 0}};
  for (const Case& c : cases) {
    TestProgram t(2, 50);
    startWithMouse(t);
    loadCommandSheet(t, 60, 8);
    press(t.program, keys::kAltE);
    t.program.viewer.view().cursorRow = static_cast<int16_t>(c.cursorRow);
    press(t.program, keys::kAltE);
    const ViewState& view = t.program.viewer.view();
    EXPECT_EQ(view.topRow, c.topRow) << c.cursorRow;
    EXPECT_EQ(view.cursorRow, c.cursorRow) << c.cursorRow;
    const int screenRowOfCursor = 4 + c.cursorRow - c.topRow;
    std::string shown = std::to_string(c.cursorRow + 1);
    shown.resize(4, ' ');
    shown += "R" + std::to_string(c.cursorRow + 1);
    EXPECT_EQ(t.row(screenRowOfCursor).substr(0, shown.size()), shown) << c.cursorRow;
    EXPECT_EQ(t.attr(screenRowOfCursor, 5), t.program.colors.frameAttr) << c.cursorRow;
    EXPECT_EQ(t.row(2), screenRow("A" + std::to_string(c.cursorRow + 1) + ": 'R" +
                                  std::to_string(c.cursorRow + 1)))
        << c.cursorRow;
  }
}

TEST(ScreenHeightTest, WithoutEgaOrVgaTheScreenKeepsTwentyFiveLines) {
  TestProgram t(2, 25);
  startWithMouse(t);
  loadCommandSheet(t, 60, 8);
  for (int i = 0; i < 2; ++i) {
    press(t.program, keys::kAltE);
    EXPECT_EQ(t.program.viewer.view().screenRows, 21);
    EXPECT_EQ(t.screen.lines(), 25);
    EXPECT_FALSE(t.program.mouseActive);
    EXPECT_EQ(t.program.viewer.view().topLineInUse, TopLineChoice::Hint);
    EXPECT_EQ(t.program.logoText, "");
    EXPECT_EQ(t.row(1), screenRow(hintTopLine()));
  }
}

TEST(ScreenHeightTest, WithoutAMouseOnlyTheHeightAndTheLogoChange) {
  TestProgram t(0, 50);
  t.program.logoText = "\x80";
  loadCommandSheet(t, 60, 8);
  press(t.program, keys::kAltE);
  EXPECT_EQ(t.program.viewer.view().screenRows, 46);
  EXPECT_EQ(t.program.viewer.view().topLineInUse, TopLineChoice::Hint);
  EXPECT_FALSE(t.program.mouseActive);
  EXPECT_EQ(t.program.logoText, "");
  press(t.program, keys::kAltE);
  EXPECT_EQ(t.program.viewer.view().screenRows, 21);
  EXPECT_EQ(t.program.viewer.view().topLineInUse, TopLineChoice::Hint);
  EXPECT_FALSE(t.program.mouseActive);
}

TEST(ScreenHeightTest, TheNextHeightIsTwentyFiveLinesOrTheTallestOffered) {
  struct Case {
    int screenRows;
    bool fiftyLines, fortyThreeLines;
    int next;
  };
  const Case cases[] = {
      {21, true, true, 46}, {21, false, true, 39}, {21, false, false, 21},
      {46, true, true, 21}, {39, false, true, 21},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nextScreenRows(c.screenRows, c.fiftyLines, c.fortyThreeLines), c.next)
        << c.screenRows << " " << c.fiftyLines << c.fortyThreeLines;
  }
}

}  // namespace
}  // namespace gridly
