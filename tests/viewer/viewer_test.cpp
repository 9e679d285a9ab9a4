#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include "platform/command_shell.h"
#include "platform/key_code.h"
#include "support/row_text.h"
#include "viewer/mouse_clicks.h"
#include "viewer/top_lines.h"
#include "viewer/viewer_fixture.h"

namespace gridly {
namespace {

constexpr const char* kInfo = "C:\\DATA\\SALES.WK1   created 05/17/93 10:22  Min: A1  Max: L40";

// A 40 x 12 sheet of 8-wide columns on the screen, the view at `row`, `col`.
void show(TestProgram& t, int row = 0, int col = 0, int rows = 40, int cols = 12) {
  if (t.mouse.present()) useMouse(t);
  makeSheet(t.program, rows, cols);
  t.program.infoLine = kInfo;
  t.program.viewer.view().cursorRow = row;
  t.program.viewer.view().cursorCol = col;
  redrawWhole(t.program);
  plantSentinel(t);
}

void expectCursor(const TestProgram& t, int row, int col) {
  EXPECT_EQ(t.program.viewer.view().cursorRow, row);
  EXPECT_EQ(t.program.viewer.view().cursorCol, col);
}

// What must hold after a key or click that did nothing (but beep, maybe) and the Esc that
// ended the run: no redraw, and no change but Esc's blanking of the InfoLine row.
void expectNothingHappened(const TestProgram& t, const std::vector<ScreenCell>& before,
                           const std::string& what, int beeps = 0) {
  EXPECT_EQ(t.display.beeps(), beeps) << what;
  EXPECT_FALSE(fullyRedrawn(t)) << what;
  for (const CellChange& c : changes(before, t.screen.cells())) {
    EXPECT_EQ(c.row, 25) << what << ": changed " << c.row << "," << c.col;  // Esc's row
  }
}

TEST(ViewerTest, CursorKeysRunThroughTheLoopUntilEsc) {
  TestProgram t;
  show(t);
  t.input.keyCode(keys::kDown).keyCode(keys::kDown).keyCode(keys::kRight);
  t.input.keyCode(keys::kEscape);
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  EXPECT_EQ(t.input.fallbacks(), 0);
  expectCursor(t, 2, 1);
  EXPECT_EQ(t.row(2).substr(0, 4), "B3: ");
  EXPECT_FALSE(fullyRedrawn(t));  // moves inside the screen redraw only the cursor cells

  TestProgram u;
  show(u);
  u.input.keyCode(keys::kPgDn).keyCode(keys::kEnd).keyCode(keys::kTab).keyCode(keys::kHome);
  u.input.keyCode(keys::kShiftTab).keyCode(keys::kUp).keyCode(keys::kPgUp).keyCode(keys::kEscape);
  EXPECT_EQ(runViewer(u.program), kViewerQuit);
  EXPECT_EQ(u.display.beeps(), 0);
  expectCursor(u, 0, 1);  // Shift-Tab from K: B is the first column that fits before it
  EXPECT_EQ(u.program.viewer.view().topRow, 0);
}

TEST(ViewerTest, EscBlanksTheInfoLineAndLeavesTheSheetStanding) {
  TestProgram t;
  show(t);
  const std::vector<std::string> before = t.rows();
  t.input.keyCode(keys::kEscape);
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(t.row(r), before[r - 1]) << r;
  EXPECT_EQ(t.row(25), std::string(80, ' '));
  EXPECT_EQ(t.attr(25, 1), kFrame);
  EXPECT_EQ(t.screen.cursorRow(), 24);
  EXPECT_EQ(t.screen.cursorCol(), 1);
  EXPECT_EQ(t.screen.lines(), 25);
}

TEST(ViewerTest, KeysWithoutACommandBeepAndChangeNothing) {
  const std::string unbound[] = {
      std::string(1, 17),  // Ctrl-Q
      "x",
      "1",
      "\r",
      extendedKey(60),   // F2
      extendedKey(30),   // Alt-A
      extendedKey(141),  // Ctrl-Up
      "Q",
  };
  for (const std::string& key : unbound) {
    TestProgram t;
    show(t, 3, 2);
    const std::vector<ScreenCell> before = t.screen.cells();
    t.input.key(key).keyCode(keys::kEscape);
    EXPECT_EQ(runViewer(t.program), kViewerQuit);
    expectNothingHappened(t, before, "key " + std::to_string(keyCode(key)), 1);
    expectCursor(t, 3, 2);
  }
}

TEST(ViewerTest, CtrlRIsSilent) {
  TestProgram t;
  show(t, 3, 2);
  const std::vector<ScreenCell> before = t.screen.cells();
  t.input.keyCode(keys::kCtrlR).keyCode(keys::kEscape);
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  expectNothingHappened(t, before, "Ctrl-R");
  expectCursor(t, 3, 2);
}

struct FileStepCase {
  int currentFile;
  int fileCount;
  KeyCode key;
  int result;  // kViewerQuit: the key did nothing, Esc ended the viewer
};

TEST(ViewerTest, CtrlPgUpAndCtrlPgDnStepThroughTheFileListSilentlyAtItsEnds) {
  const FileStepCase cases[] = {
      {1, 3, keys::kCtrlPgUp, kViewerQuit},     {2, 3, keys::kCtrlPgUp, kViewerPrevious},
      {3, 3, keys::kCtrlPgUp, kViewerPrevious}, {1, 3, keys::kCtrlPgDn, kViewerNext},
      {2, 3, keys::kCtrlPgDn, kViewerNext},     {3, 3, keys::kCtrlPgDn, kViewerQuit},
      {1, 1, keys::kCtrlPgUp, kViewerQuit},     {1, 1, keys::kCtrlPgDn, kViewerQuit},
  };
  for (const FileStepCase& c : cases) {
    TestProgram t;
    show(t);
    t.program.fileList.entries.resize(c.fileCount);
    t.program.currentFile = c.currentFile;
    const std::vector<ScreenCell> before = t.screen.cells();
    t.input.keyCode(c.key).keyCode(keys::kEscape);
    const std::string what = std::to_string(c.key) + " on file " + std::to_string(c.currentFile);
    EXPECT_EQ(runViewer(t.program), c.result) << what;
    if (c.result == kViewerQuit) {
      EXPECT_TRUE(t.input.exhausted()) << what;
      expectNothingHappened(t, before, what);
    } else {
      EXPECT_FALSE(t.input.exhausted()) << what;  // Esc was never read
      EXPECT_TRUE(changes(before, t.screen.cells()).empty()) << what;
    }
  }
}

TEST(ViewerTest, AltGAndAltJRunTheShellAndRedraw) {
  for (KeyCode key : {keys::kAltG, keys::kAltJ}) {
    TestProgram t;
    show(t, 5, 3);
    t.input.keyCode(key).keyCode(keys::kEscape);
    EXPECT_EQ(runViewer(t.program), kViewerQuit);
    EXPECT_EQ(t.shell.runs(), 1) << key;
    EXPECT_EQ(t.display.beeps(), 0) << key;
    EXPECT_TRUE(fullyRedrawn(t)) << key;
    EXPECT_EQ(t.row(1), hintTopLine()) << key;
    expectCursor(t, 5, 3);
  }
}

// A shell that notes what the user saw when it took over the terminal.
class WatchingShell final : public CommandShell {
 public:
  explicit WatchingShell(const HeadlessDisplay& display) : display_(display) {}
  void run() override {
    ++runs;
    for (int r = 0; r < 25; ++r) {
      std::string text;
      for (int c = 0; c < 80; ++c) text += static_cast<char>(display_.lastCells()[r * 80 + c].ch);
      seen.push_back(text);
    }
  }
  int runs = 0;
  std::vector<std::string> seen;

 private:
  const HeadlessDisplay& display_;
};

TEST(ViewerTest, TheShellLineIsShownBeforeTheShellStarts) {
  TestProgram t;
  WatchingShell shell(t.display);
  Program program(Services{t.screen, t.mouse, t.keyboard, t.clock, t.files, t.devices, shell});
  makeSheet(program, 40, 12);
  program.infoLine = kInfo;
  redrawWhole(program);
  t.input.keyCode(keys::kAltG).keyCode(keys::kEscape);
  EXPECT_EQ(runViewer(program), kViewerQuit);
  ASSERT_EQ(shell.runs, 1);
  // The line break on the last row scrolled the screen up by one row.
  // The shells take "exit" in lower case; nothing of the InfoLine stays behind the line.
  EXPECT_EQ(shell.seen[23], "Type exit to return to GRIDLY" + std::string(51, ' '));
  EXPECT_EQ(shell.seen[24], std::string(80, ' '));
  EXPECT_EQ(t.row(1), hintTopLine());  // redrawn afterwards: the scroll moved it away
}

TEST(ViewerTest, NothingToDoWaitsForInputWithTheScreenShown) {
  TestProgram t;
  show(t);
  t.input.pause(30).keyCode(keys::kDown).keyCode(keys::kEscape);
  const double start = t.clock.secondsSinceMidnight();
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  EXPECT_EQ(t.clock.secondsSinceMidnight() - start, 30);  // the pause was waited out
  EXPECT_GE(t.display.presentations(), 1);
  EXPECT_EQ(t.input.fallbacks(), 0);
  expectCursor(t, 1, 0);
}

// What a command says on the prompt row stays there while the view stays, and goes with
// the first command that draws the whole screen.
TEST(ViewerPromptRowTest, AMessageStaysUntilAWholeRedraw) {
  TestProgram t;
  show(t, 3, 2);
  t.devices.makeUnavailable("LPT1:");
  EXPECT_EQ(press(t.program, keys::kCtrlF), Redraw::Cursor);
  const std::string message = padded("Printer not available on LPT1:");
  EXPECT_EQ(t.row(25), message);
  EXPECT_EQ(t.attr(25, 1), kFrame);
  EXPECT_EQ(t.display.beeps(), 1);
  for (KeyCode key : {keys::kDown, keys::kRight, keys::kHome, keys::kEnd, keys::kUp}) {
    press(t.program, key);
    EXPECT_EQ(t.row(25), message) << key;
  }
  press(t.program, keys::kPgDn);
  EXPECT_EQ(t.row(25), padded(kInfo));
}

// A goto to a row on the screen leaves the terminal's cursor on the answer's field and the
// console in the prompt's colours until a whole redraw: the help screen is then cleared in
// them, as it was on the PC.
TEST(ViewerPromptRowTest, AGotoOnTheScreenLeavesTheCursorAndColoursOfItsPrompt) {
  TestProgram t;
  show(t, 3, 2);
  t.input.type("5\r");
  EXPECT_EQ(press(t.program, 'G'), Redraw::Cursor);
  expectCursor(t, 4, 2);
  EXPECT_EQ(t.row(25), padded(kInfo));
  EXPECT_EQ(t.screen.cursorRow(), 25);
  EXPECT_EQ(t.screen.cursorCol(), 19);  // the answer's field begins in column 18
  press(t.program, keys::kDown);
  EXPECT_EQ(t.screen.cursorCol(), 19);

  const auto helpClearedIn = [&t] {
    t.input.pause(1).type("x");
    press(t.program, keys::kF1);
    return t.display.lastCells().at(9 * 80 + 39).attr;  // a blank of the help screen
  };
  EXPECT_EQ(helpClearedIn(), kFrame);
  EXPECT_EQ(t.screen.cursorRow(), 1);  // the help screen ended with a whole redraw
  EXPECT_EQ(t.screen.cursorCol(), 1);
  EXPECT_EQ(helpClearedIn(), kCell);
}

// Keys typed ahead run one after the other before the screen is shown; the screen handed
// back for the next file is still the one the last command made.
TEST(ViewerTest, TheScreenHandedToTheNextFileHasTheHeightChosenJustBefore) {
  TestProgram t(0, 50);
  show(t, 0, 0, 60);
  t.program.fileList.entries.resize(2);
  t.input.keyCode(keys::kAltE).keyCode(keys::kCtrlPgDn);
  EXPECT_EQ(runViewer(t.program), kViewerNext);
  EXPECT_EQ(t.screen.lines(), 50);
  EXPECT_EQ(t.row(50), padded(kInfo));
  EXPECT_EQ(t.row(49).substr(0, 4), "46  ");
}

TEST(TopLineKeyTest, EveryColumnOfTheKeyBar) {
  for (int col = 1; col <= 80; ++col) {
    KeyCode expected = keys::kNone;
    if (col >= 4 && col <= 12) expected = keys::kF1;
    if (col >= 14 && col <= 18) expected = keys::kEscape;
    if (col >= 20 && col <= 26) expected = keys::kAltL;
    if (col >= 28 && col <= 34) expected = keys::kAltC;
    if (col >= 36 && col <= 42) expected = keys::kAltP;
    if (col >= 44 && col <= 49) expected = keys::kPgUp;
    if (col >= 51 && col <= 56) expected = keys::kPgDn;
    if (col >= 58 && col <= 63) expected = keys::kHome;
    if (col >= 65 && col <= 69) expected = keys::kEnd;
    if (col == 71) expected = keys::kLeft;
    if (col == 73) expected = keys::kRight;
    if (col == 75) expected = keys::kUp;
    if (col == 77) expected = keys::kDown;
    EXPECT_EQ(topLineKey(col), expected) << col;
  }
}

TEST(ViewerMouseTest, TopLineClicksBetweenTheFieldsDoNothing) {
  for (int col : {1, 3, 13, 19, 27, 43, 50, 57, 64, 70, 72, 74, 76, 78, 80}) {
    TestProgram t(2);
    show(t, 4, 2);
    const std::vector<ScreenCell> before = t.screen.cells();
    t.input.click(1, col).keyCode(keys::kEscape);
    EXPECT_EQ(runViewer(t.program), kViewerQuit);
    expectNothingHappened(t, before, "column " + std::to_string(col));
    expectCursor(t, 4, 2);
  }
}

struct TopLineClickCase {
  int col;
  int row, cursorCol, topRow;  // afterwards
};

TEST(ViewerMouseTest, TopLineClicksActAsTheirKeysWhicheverTopLineIsShown) {
  const TopLineClickCase cases[] = {
      {71, 4, 1, 0},    // Left
      {73, 4, 3, 0},    // Right
      {75, 3, 2, 0},    // Up
      {77, 5, 2, 0},    // Down
      {58, 0, 0, 0},    // Home
      {69, 20, 8, 0},   // End
      {51, 25, 2, 21},  // PgDn
      {44, 0, 2, 0},    // PgUp
  };
  for (TopLineChoice topLine : {TopLineChoice::KeyBar, TopLineChoice::Hint}) {
    for (const TopLineClickCase& c : cases) {
      TestProgram t(2);
      show(t, 4, 2);
      t.program.viewer.view().topLineInUse = topLine;
      t.input.click(1, c.col).keyCode(keys::kEscape);
      EXPECT_EQ(runViewer(t.program), kViewerQuit);
      EXPECT_EQ(t.program.viewer.view().cursorRow, c.row) << c.col;
      EXPECT_EQ(t.program.viewer.view().cursorCol, c.cursorCol) << c.col;
      EXPECT_EQ(t.program.viewer.view().topRow, c.topRow) << c.col;
      EXPECT_EQ(t.display.beeps(), 0) << c.col;
    }
  }
}

TEST(ViewerMouseTest, AClickOnTheEscFieldQuits) {
  TestProgram t(2);
  show(t);
  t.input.click(1, 16);
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  EXPECT_EQ(t.input.fallbacks(), 0);
  EXPECT_EQ(t.row(25), std::string(80, ' '));
}

TEST(ViewerMouseTest, ARightClickQuitsEvenWithTheLeftButtonPressed) {
  TestProgram t(2);
  show(t, 3, 3);
  t.input.click(10, 30, true);
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  EXPECT_EQ(t.input.fallbacks(), 0);

  TestProgram u(2);
  show(u, 3, 3);
  // Both presses counted before the poll: the left one on a cell that would move the cursor.
  u.mouse.report({MouseReport::Action::Press, MouseReport::Button::Left, 10, 30});
  u.mouse.report({MouseReport::Action::Press, MouseReport::Button::Right, 10, 30});
  EXPECT_EQ(runViewer(u.program), kViewerQuit);
  EXPECT_EQ(u.input.fallbacks(), 0);
  expectCursor(u, 3, 3);
  EXPECT_EQ(u.row(25), std::string(80, ' '));
}

struct CellClickCase {
  const char* name;
  int topRow, leftCol;  // the view before
  int y, x;             // the click
  int row, col;         // the cursor afterwards
  int leftAfter;
};

TEST(ViewerMouseTest, ClicksOnSheetRowsGoToTheCell) {
  const CellClickCase cases[] = {
      {"a cell", 0, 0, 6, 15, 2, 1, 0},
      {"the first cell of a column", 0, 0, 6, 13, 2, 1, 0},
      {"the last cell of a column", 0, 0, 6, 20, 2, 1, 0},
      {"below the last row", 30, 0, 20, 30, 39, 3, 0},
      {"the cut-off column", 0, 0, 4, 79, 0, 9, 1},
      {"the gutter of a scrolled screen", 0, 3, 5, 2, 1, 2, 2},
      {"the gutter of the first screen", 0, 0, 5, 4, 1, 0, 0},
      {"a scrolled screen", 10, 2, 4, 5, 10, 2, 2},
  };
  for (const CellClickCase& c : cases) {
    TestProgram t(2);
    show(t);
    t.program.viewer.view().topRow = c.topRow;
    t.program.viewer.view().cursorRow = c.topRow;
    t.program.viewer.view().leftCol = t.program.viewer.view().cursorCol = c.leftCol;
    redrawWhole(t.program);
    t.input.click(c.y, c.x).keyCode(keys::kEscape);
    EXPECT_EQ(runViewer(t.program), kViewerQuit) << c.name;
    expectCursor(t, c.row, c.col);
    EXPECT_EQ(t.program.viewer.view().leftCol, c.leftAfter) << c.name;
    EXPECT_EQ(t.display.beeps(), 0) << c.name;
    const std::string address =
        t.program.sheet.columnName(c.col) + std::to_string(c.row + 1) + ": ";
    EXPECT_EQ(t.row(2).substr(0, address.size()), address) << c.name;
  }
}

TEST(ViewerMouseTest, ClicksRightOfTheLastColumnTakeTheLastColumn) {
  TestProgram t(2);
  show(t, 0, 0, 10, 3);  // A-C end at column 28
  t.input.click(7, 60).keyCode(keys::kEscape);
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  expectCursor(t, 3, 2);
}

TEST(ViewerMouseTest, ClicksOnTheStatusHeaderAndInfoRowsDoNothing) {
  for (int row : {2, 3, 25}) {
    TestProgram t(2);
    show(t, 4, 2);
    const std::vector<ScreenCell> before = t.screen.cells();
    t.input.click(row, 30).keyCode(keys::kEscape);
    EXPECT_EQ(runViewer(t.program), kViewerQuit);
    expectNothingHappened(t, before, "row " + std::to_string(row));
    expectCursor(t, 4, 2);
  }
}

TEST(ViewerMouseTest, AKeyIsTakenBeforeAPendingClick) {
  TestProgram t(2);
  show(t, 4, 2);
  t.mouse.report({MouseReport::Action::Press, MouseReport::Button::Left, 10, 30});
  t.input.keyCode(keys::kDown).pause(1).keyCode(keys::kEscape);
  EXPECT_EQ(runViewer(t.program), kViewerQuit);
  // Down first (row 5), then, in the first poll without a key, the click (row 6, D).
  expectCursor(t, 6, 3);
}

}  // namespace
}  // namespace gridly
